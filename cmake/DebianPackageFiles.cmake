# Run by cpack once every component is installed into its folder and before
# the packages are made: gives each package its copyright file and changelog
# (/usr/share/doc/<package>/), strips its programs and libraries as Debian's
# dh_strip does (the compiler's notes go too) and adds the dependencies that
# dpkg-shlibdeps finds for them.

# Copyright, changelog and, for an HTML reference the build made, its doc-base
# entry; files and folders get Debian's permissions whatever the checkout's
# or the umask.
function(velmor_add_documents component root)
  set(share ${root}${CPACK_PACKAGING_INSTALL_PREFIX}/share)
  set(doc ${share}/doc/${component})
  file(MAKE_DIRECTORY ${doc})
  configure_file(${CPACK_VELMOR_DEBIAN_DIR}/copyright ${doc}/copyright COPYONLY)
  execute_process(COMMAND gzip -9nc ${CPACK_VELMOR_DEBIAN_DIR}/changelog
    OUTPUT_FILE ${doc}/changelog.Debian.gz COMMAND_ERROR_IS_FATAL ANY)
  set(added ${doc}/copyright ${doc}/changelog.Debian.gz)
  set(doc_base ${CPACK_VELMOR_DEBIAN_DIR}/${component}/doc-base)
  if(EXISTS ${doc_base} AND EXISTS ${doc}/html/index.html)
    file(STRINGS ${doc_base} id REGEX "^Document: ")
    string(REPLACE "Document: " "" id "${id}")
    configure_file(${doc_base} ${share}/doc-base/${component}.${id} COPYONLY)
    list(APPEND added ${share}/doc-base/${component}.${id})
  endif()
  file(CHMOD ${added} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  file(GLOB_RECURSE folders LIST_DIRECTORIES true ${root}/*)
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${folder} AND NOT IS_SYMLINK ${folder})
      file(CHMOD ${folder} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
        WORLD_READ WORLD_EXECUTE)
    endif()
  endforeach()
endfunction()

# Strips the ELF files under root and lists them in the variable named out.
function(velmor_strip_binaries root out)
  file(GLOB_RECURSE files LIST_DIRECTORIES false ${root}/*)
  set(binaries "")
  foreach(file IN LISTS files)
    if(NOT IS_SYMLINK ${file})
      file(READ ${file} magic LIMIT 4 HEX)
      if(magic STREQUAL "7f454c46")
        execute_process(COMMAND ${CPACK_VELMOR_STRIP} --remove-section=.comment --remove-section=.note
          --strip-unneeded ${file} COMMAND_ERROR_IS_FATAL ANY)
        list(APPEND binaries ${file})
      endif()
    endif()
  endforeach()
  set(${out} ${binaries} PARENT_SCOPE)
endfunction()

# As in a Debian package build, every package folder has a DEBIAN folder for
# the time of the run, the library's holding its shlibs file, so that the
# programs of this build depend on the version it names; dpkg-shlibdeps runs
# where a source package would have debian/control.
set(library_root ${CPACK_TEMPORARY_DIRECTORY}/libvelmorsdk1)
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  file(MAKE_DIRECTORY ${CPACK_TEMPORARY_DIRECTORY}/${component}/DEBIAN)
endforeach()
if(EXISTS ${library_root})
  configure_file(${CPACK_VELMOR_SHLIBS} ${library_root}/DEBIAN/shlibs COPYONLY)
endif()
set(work ${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps)
file(MAKE_DIRECTORY ${work}/debian)
file(WRITE ${work}/debian/control "")

foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  set(root ${CPACK_TEMPORARY_DIRECTORY}/${component})
  velmor_add_documents(${component} ${root})
  velmor_strip_binaries(${root} binaries)
  if(binaries)
    execute_process(COMMAND dpkg-shlibdeps -O -S${library_root} ${binaries}
      WORKING_DIRECTORY ${work} OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "^shlibs:Depends=" "" found "${found}")
    string(TOUPPER ${component} name)
    set(depends CPACK_DEBIAN_${name}_PACKAGE_DEPENDS)
    if(${depends})
      set(${depends} "${${depends}}, ${found}")
    else()
      set(${depends} "${found}")
    endif()
  endif()
endforeach()

foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  file(REMOVE_RECURSE ${CPACK_TEMPORARY_DIRECTORY}/${component}/DEBIAN)
endforeach()
