# Installs the executable, its sound module and the data files of its program folder; the layout
# follows the prefix (CMakeLists.txt beside this file). Set by the install code
# before it: velmora_program, velmora_sound_module, velmora_library_architecture,
# velmora_data (the data/ folder), velmora_hive (the machine hive naming
# /usr/share/velmora), velmora_screensaver_entry (the desktop file of
# mate-screensaver's and xfce4-screensaver's list), velmora_strip.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(program_folder libexec/xscreensaver)
  set(data_folder share/velmora)
  # A package's private libraries, as Debian keeps them (Installation::ModuleFolder).
  if(velmora_library_architecture)
    set(module_folder lib/${velmora_library_architecture}/velmora)
  else()
    set(module_folder lib/velmora)
  endif()
else()
  set(program_folder lib/velmora)
  set(data_folder lib/velmora)
  set(module_folder lib/velmora)
endif()
# file(INSTALL) puts $DESTDIR before its destination itself; the rest here does not.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

file(INSTALL "${velmora_program}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${program_folder}" USE_SOURCE_PERMISSIONS)
set(installed "${root}/${program_folder}/velmora")
file(INSTALL "${velmora_sound_module}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${module_folder}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
get_filename_component(module_name "${velmora_sound_module}" NAME)
if(CMAKE_INSTALL_DO_STRIP AND velmora_strip)
  execute_process(COMMAND "${velmora_strip}" --remove-section=.comment --remove-section=.note "${installed}"
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${velmora_strip}" --strip-unneeded --remove-section=.comment --remove-section=.note
                          "${root}/${module_folder}/${module_name}"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
set(left_out PATTERN ".keep" EXCLUDE)
# With prefix /usr the site configuration is /etc/velmora's (below), not the data folder's.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  list(APPEND left_out PATTERN "velmora.conf" EXCLUDE)
endif()
file(INSTALL "${velmora_data}/" DESTINATION "${CMAKE_INSTALL_PREFIX}/${data_folder}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ ${left_out})

file(MAKE_DIRECTORY "${root}/bin")
file(RELATIVE_PATH target "${root}/bin" "${installed}")
file(CREATE_LINK "${target}" "${root}/bin/velmora" SYMBOLIC)
message(STATUS "Installing: ${root}/bin/velmora -> ${target}")
# file(INSTALL) lists what it writes in install_manifest.txt; the link is listed here.
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${root}/bin/velmora")

# The /usr program's own files under /etc: HKLM "Path" names its data folder,
# velmora.conf is its site configuration.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  file(INSTALL "${velmora_hive}" "${velmora_data}/velmora.conf" DESTINATION /etc/velmora
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()

# mate-screensaver and xfce4-screensaver list the desktop files of
# share/applications/screensavers/ (the user's too), but run a saver only from
# their own folders and XScreenSaver's, /usr/libexec/xscreensaver/ among them:
# only the /usr program is there, so only its entry would run.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  file(INSTALL "${velmora_screensaver_entry}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications/screensavers"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
