# Draws every keyboard effect the engine has as a small animated GIF with the
# velmor tool (TOOL), as an application's frames would show it, into OUT, and
# writes DOX: the lighting group's table of the effects, each with its name,
# number, constant and picture, and the documentation of each effect constant
# (keyboard and side), which carries the effect's name. The list of effects is
# the tool's, which it takes from the library.
execute_process(COMMAND ${TOOL} preview --list OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "side effects.*" "" keyboard_listing "${listing}")
string(REGEX REPLACE ".*side effects[^\n]*" "" side_listing "${listing}")

# The entries of a listing as "number;name" pairs.
function(effect_entries listing out)
  string(REGEX MATCHALL "\n +[0-9]+  [A-Za-z]+" entries "${listing}")
  set(pairs "")
  foreach(entry ${entries})
    string(REGEX MATCH "([0-9]+)  ([A-Za-z]+)" pair "${entry}")
    list(APPEND pairs "${CMAKE_MATCH_1}:${CMAKE_MATCH_2}")
  endforeach()
  set(${out} ${pairs} PARENT_SCOPE)
endfunction()

# rowRipple is VELMOR_EFFECT_ROW_RIPPLE.
function(effect_constant name out)
  string(REGEX REPLACE "([A-Z])" "_\\1" constant "${name}")
  string(TOUPPER "VELMOR_EFFECT_${constant}" constant)
  set(${out} ${constant} PARENT_SCOPE)
endfunction()

effect_entries("${keyboard_listing}" keyboard_effects)
effect_entries("${side_listing}" side_effects)
file(MAKE_DIRECTORY ${OUT})
set(rows "")
set(constants "")
foreach(entry ${keyboard_effects})
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 0 number)
  list(GET entry 1 name)
  effect_constant(${name} constant)
  # Two presses, so that the effects that answer keys show it; the tool's
  # note that an effect ignores them is no news to the build.
  execute_process(COMMAND ${TOOL} preview ${name} --multicolour --keys 87 --frames 48 --fps 20
                          --press 2,6@0 --press 3,14@20 --out ${OUT}/effect-${name}.gif
    OUTPUT_QUIET ERROR_VARIABLE notes RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "velmor preview ${name} failed: ${notes}")
  endif()
  string(APPEND rows "<tr><td>${name}</td><td>${number}</td><td>::${constant}</td>"
                     "<td>\\image html effect-${name}.gif</td></tr>\n")
  string(APPEND constants "/** \\var ${constant}\n${name} */\n")
endforeach()
foreach(entry ${side_effects})
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 1 name)
  effect_constant(${name} constant)
  string(APPEND constants "/** \\var ${constant}\n${name} */\n")
endforeach()
file(WRITE ${DOX} "/**
\\addtogroup lighting
\\section lighting_effects The keyboard effects
Each keyboard effect as the engine draws it on an 87-key board, multicoloured,
with two key presses, made by `velmor preview` when the reference is built.
<table>
<tr><th>Name</th><th>ledType</th><th>Constant</th><th>Frames</th></tr>
${rows}</table>
*/
${constants}")
