# Draws every keyboard effect the engine has as a small animated GIF with the
# velmor tool (TOOL), as an application's frames would show it, into OUT, and
# writes DOX: the lighting group's table of the effects, each with its name,
# number, constant and picture. The list of effects is the tool's, which it
# takes from the library.
execute_process(COMMAND ${TOOL} preview --list OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "side effects.*" "" keyboard_listing "${listing}")
string(REGEX MATCHALL "\n +[0-9]+  [A-Za-z]+" entries "${keyboard_listing}")
file(MAKE_DIRECTORY ${OUT})
set(rows "")
foreach(entry ${entries})
  string(REGEX MATCH "([0-9]+)  ([A-Za-z]+)" pair "${entry}")
  set(number ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  # rowRipple is VELMOR_EFFECT_ROW_RIPPLE.
  string(REGEX REPLACE "([A-Z])" "_\\1" constant "${name}")
  string(TOUPPER "VELMOR_EFFECT_${constant}" constant)
  # Two presses, so that the effects that answer keys show it.
  execute_process(COMMAND ${TOOL} preview ${name} --multicolour --keys 87 --frames 48 --fps 20
                          --press 2,6@0 --press 3,14@20 --out ${OUT}/effect-${name}.gif
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  string(APPEND rows "<tr><td>${name}</td><td>${number}</td><td>::${constant}</td>"
                     "<td>\\image html effect-${name}.gif</td></tr>\n")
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
")
