# Google Benchmark for the Windows build: Debian's source package of the
# version the Linux build uses (apt-get source, which needs the deb-src entry
# that scripts/setup-windows writes), built static with this build's
# toolchain into the build folder, as the imported targets that
# find_package(benchmark) gives on Linux.
include(ExternalProject)
execute_process(COMMAND dpkg-query -W -f=\${Version} libbenchmark-dev
  OUTPUT_VARIABLE VELMOR_BENCHMARK_DEBIAN_VERSION RESULT_VARIABLE missing)
if(missing)
  message(FATAL_ERROR "the Windows benchmarks take Google Benchmark's version from libbenchmark-dev (scripts/setup)")
endif()
string(REGEX REPLACE "-[^-]*$" "" upstream_version ${VELMOR_BENCHMARK_DEBIAN_VERSION})
set(download ${CMAKE_CURRENT_BINARY_DIR}/google-benchmark)
set(installed ${download}/install)
ExternalProject_Add(google_benchmark
  PREFIX ${download}
  # apt-get unpacks into a folder of its own; the source folder exists by then.
  DOWNLOAD_COMMAND ${CMAKE_COMMAND} -E rm -rf ${download}/debian
  COMMAND ${CMAKE_COMMAND} -E make_directory ${download}/debian
  COMMAND ${CMAKE_COMMAND} -E chdir ${download}/debian
    apt-get source --only-source -qq benchmark=${VELMOR_BENCHMARK_DEBIAN_VERSION}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${download}/debian/benchmark-${upstream_version} <SOURCE_DIR>
  # Debian's package takes no version from git: the project's own is used.
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX=${installed} -DCMAKE_INSTALL_LIBDIR=lib -DGIT_VERSION=0.0.0
    -DBUILD_SHARED_LIBS=OFF -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_WERROR=OFF -Wno-dev
  BUILD_BYPRODUCTS ${installed}/lib/libbenchmark.a ${installed}/lib/libbenchmark_main.a)
file(MAKE_DIRECTORY ${installed}/include)

add_library(benchmark::benchmark STATIC IMPORTED GLOBAL)
set_target_properties(benchmark::benchmark PROPERTIES
  IMPORTED_LOCATION ${installed}/lib/libbenchmark.a
  INTERFACE_INCLUDE_DIRECTORIES ${installed}/include
  INTERFACE_COMPILE_DEFINITIONS BENCHMARK_STATIC_DEFINE
  INTERFACE_LINK_LIBRARIES shlwapi)
add_dependencies(benchmark::benchmark google_benchmark)
add_library(benchmark::benchmark_main STATIC IMPORTED GLOBAL)
set_target_properties(benchmark::benchmark_main PROPERTIES
  IMPORTED_LOCATION ${installed}/lib/libbenchmark_main.a
  INTERFACE_LINK_LIBRARIES benchmark::benchmark)
add_dependencies(benchmark::benchmark_main google_benchmark)
