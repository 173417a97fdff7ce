# Run at install time, before anything is installed: writes down which of the
# folders the install writes into do not exist yet, so that the uninstall
# (Uninstall.cmake) removes the folders this install made and no other.
# Expects FOLDERS (relative to the prefix, or absolute) and RECORD (the file
# beside the install manifest). A folder made by an earlier install that is
# still there stays in the record, so installing again changes nothing.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(made)
if(EXISTS "${RECORD}")
  file(STRINGS "${RECORD}" earlier)
  foreach(folder IN LISTS earlier)
    if(IS_DIRECTORY "${folder}")
      list(APPEND made "${folder}")
    endif()
  endforeach()
endif()
foreach(folder IN LISTS FOLDERS)
  if(IS_ABSOLUTE "${folder}")
    set(folder "$ENV{DESTDIR}${folder}")
  else()
    set(folder "${root}/${folder}")
  endif()
  # The folder and each parent up to the first that is there already,
  # which may be the prefix's own parent.
  while(NOT EXISTS "${folder}")
    list(APPEND made "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" lines)
file(WRITE "${RECORD}" "${lines}\n")
