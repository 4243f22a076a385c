# cmake -DLIST=<supportHidList.json> -DGAMEPAD_IDS=<gamepad_ids.h> -DOUT=<rules> -P UdevRules.cmake
# The logged-in user may open the command interface of each supported
# keyboard, the one USB interface that the library selects for commands (2,
# or 3 on the gamepad-mode product ids), and no other hidraw node of it: the
# key-input interfaces would let every process of the user read the keys
# typed. sysfs spells the ids in lower-case hexadecimal and the interface
# number in two hexadecimal digits. udev matches all the ATTRS of one rule on
# the same device, while the ids belong to the USB device and the interface
# number to its interface, so each keyboard's rule jumps to the rule of its
# command interface.
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST) in a script
file(READ ${LIST} json)
string(JSON rows GET "${json}" supportHidList)
string(JSON count LENGTH "${rows}")

# The product ids listed in kGamepadModeProductIds.
file(READ ${GAMEPAD_IDS} header)
string(REGEX MATCH "kGamepadModeProductIds\\[\\] = {[^}]*}" gamepad_table "${header}")
string(REGEX MATCHALL "0x[0-9A-Fa-f]+" gamepad_hex "${gamepad_table}")
if(NOT gamepad_hex)
  message(FATAL_ERROR "no gamepad-mode product ids in ${GAMEPAD_IDS}")
endif()
set(gamepad_ids)
foreach(hex IN LISTS gamepad_hex)
  math(EXPR id "${hex}")
  list(APPEND gamepad_ids ${id})
endforeach()

set(end "velmor_keyboards_end")
set(text "# velmorSdk: access for the logged-in user to the command interface of every\n")
string(APPEND text "# supported keyboard, and to no other interface of it. Generated from the\n")
string(APPEND text "# support list and the gamepad-mode product ids; do not edit.\n")
string(APPEND text "SUBSYSTEM!=\"hidraw\", GOTO=\"${end}\"\n")
set(interfaces)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON vid GET "${rows}" ${i} Vid)
  string(JSON pid GET "${rows}" ${i} Pid)
  string(JSON name GET "${rows}" ${i} nucName)
  math(EXPR pid_value "0x${pid}")
  if(pid_value IN_LIST gamepad_ids)
    set(interface 03)
  else()
    set(interface 02)
  endif()
  list(APPEND interfaces ${interface})
  string(TOLOWER "${vid}" vid)
  string(TOLOWER "${pid}" pid)
  string(APPEND text "# ${name}\n")
  string(APPEND text "ATTRS{idVendor}==\"${vid}\", ATTRS{idProduct}==\"${pid}\", GOTO=\"velmor_interface_${interface}\"\n")
endforeach()
string(APPEND text "GOTO=\"${end}\"\n")
list(REMOVE_DUPLICATES interfaces)
list(SORT interfaces)
set(between "")
foreach(interface IN LISTS interfaces)
  string(APPEND text "${between}LABEL=\"velmor_interface_${interface}\"\n")
  string(APPEND text "SUBSYSTEMS==\"usb\", DRIVERS==\"usbhid\", ATTRS{bInterfaceNumber}==\"${interface}\", TAG+=\"uaccess\"\n")
  set(between "GOTO=\"${end}\"\n")
endforeach()
string(APPEND text "LABEL=\"${end}\"\n")
file(WRITE ${OUT} "${text}")
