# Writes the desktop entry at install time, when the prefix is final: menus
# start the command by its full path, since the folder it is in need not be
# on the PATH of a desktop session (root's has no /usr/games, and
# ~/.local/bin is often missing). Expects COMMAND, TEMPLATE, WORK (a build
# folder) and DESTINATION.
set(exec "${COMMAND}")
if(NOT exec MATCHES "^[A-Za-z0-9/._+-]+$")
  # Exec quoting: inside double quotes, backslash-escape " ` $ and \ ...
  string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
  # ... then the desktop file's own escaping of backslashes, and % for field codes.
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "%" "%%" exec "${exec}")
endif()
set(STAMPEDO_EXEC "${exec}")
get_filename_component(name "${TEMPLATE}" NAME_WLE)
set(entry "${WORK}/${name}")
configure_file("${TEMPLATE}" "${entry}" @ONLY)
file(INSTALL "${entry}" DESTINATION "${DESTINATION}")
