# cmake -DLIST=<supportHidList.json> -DOUT=<rules> -P UdevRules.cmake
# One rule per supported keyboard: the logged-in user may open its hidraw
# nodes. sysfs spells the ids in lower-case hexadecimal.
file(READ ${LIST} json)
string(JSON rows GET "${json}" supportHidList)
string(JSON count LENGTH "${rows}")
set(text "# velmorSdk: access for the logged-in user to the hidraw nodes of every\n")
string(APPEND text "# supported keyboard. Generated from the support list; do not edit.\n")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON vid GET "${rows}" ${i} Vid)
  string(JSON pid GET "${rows}" ${i} Pid)
  string(JSON name GET "${rows}" ${i} nucName)
  string(TOLOWER "${vid}" vid)
  string(TOLOWER "${pid}" pid)
  string(APPEND text "# ${name}\n")
  string(APPEND text "KERNEL==\"hidraw*\", SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"${vid}\", ATTRS{idProduct}==\"${pid}\", TAG+=\"uaccess\"\n")
endforeach()
file(WRITE ${OUT} "${text}")
