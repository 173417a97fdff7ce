# Removes what the last `cmake --install` of a build folder installed: the
# files its install_manifest.txt lists, then the folders InstallFolders.cmake
# found it made, deepest first and only while empty, so a folder that held
# something before, or was given something since, stays.
#   cmake -DBUILD=build/release -P install/Uninstall.cmake
# (the build's `uninstall` target runs it).
set(manifest "${BUILD}/install_manifest.txt")
set(record "${BUILD}/install_folders.txt")
if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "Nothing to uninstall: no ${manifest}; it is written by cmake --install")
endif()
file(STRINGS "${manifest}" files)
set(removed 0)
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    file(REMOVE "${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
      message(FATAL_ERROR "Cannot remove ${file}")
    endif()
    math(EXPR removed "${removed} + 1")
  endif()
endforeach()

set(folders)
if(EXISTS "${record}")
  file(STRINGS "${record}" folders)
endif()
# Deepest first: a folder's children are removed before it is looked at.
list(SORT folders ORDER DESCENDING)
set(emptied 0)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    file(GLOB inside LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
    if(NOT inside)
      file(REMOVE_RECURSE "${folder}")
      math(EXPR emptied "${emptied} + 1")
    endif()
  endif()
endforeach()
file(REMOVE "${manifest}" "${record}")
message(STATUS "Uninstalled: ${removed} files and ${emptied} folders removed")
