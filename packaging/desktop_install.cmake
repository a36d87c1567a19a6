# Run by cmake --install (and CPack's install) with what install.cmake
# names: NECKLACES_BINDIR and NECKLACES_DATADIR (GNUInstallDirs' folders),
# NECKLACES_DESKTOP_ENTRIES (the entries made at configure time, with
# placeholders for their Exec) and NECKLACES_ENTRIES_WRITTEN (a folder of
# the build's). Writes each entry with the Exec its prefix wants, and
# installs it.
#
# Each entry's Exec names its program as the menus find it: bare under /usr,
# whose bin is on everyone's PATH (as Debian wants it), by its full path under
# any other prefix (/usr/local, /opt/necklaces, ~/.local), whose bin may be on
# no one's.
set(PROGRAMS_FOLDER "${CMAKE_INSTALL_PREFIX}/${NECKLACES_BINDIR}/")
if(IS_ABSOLUTE "${NECKLACES_BINDIR}")
  set(PROGRAMS_FOLDER "${NECKLACES_BINDIR}/")
endif()
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" AND NOT IS_ABSOLUTE "${NECKLACES_BINDIR}")
  set(PROGRAMS_FOLDER "")
endif()
# A path that holds a character the desktop entry format reserves (the space
# of a build folder's, the ~ of a pre-release's tarball) is one argument only
# within double quotes, where " ` $ and \ take a backslash before them. Then
# the entry's own escapes apply to the whole value: each backslash doubled, a
# tab or a line break written \t or \n, and a % written %%.
set(EXEC_QUOTE "")
if(PROGRAMS_FOLDER MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
  set(EXEC_QUOTE "\"")
  foreach(character "\\" "\"" "`" "$")
    string(REPLACE "${character}" "\\${character}" PROGRAMS_FOLDER "${PROGRAMS_FOLDER}")
  endforeach()
endif()
string(REPLACE "\\" "\\\\" PROGRAMS_FOLDER "${PROGRAMS_FOLDER}")
string(REPLACE "\t" "\\t" PROGRAMS_FOLDER "${PROGRAMS_FOLDER}")
string(REPLACE "\n" "\\n" PROGRAMS_FOLDER "${PROGRAMS_FOLDER}")
string(REPLACE "%" "%%" PROGRAMS_FOLDER "${PROGRAMS_FOLDER}")

# A folder of each destination's own: installs to two places at once do not
# meet.
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(written "${NECKLACES_ENTRIES_WRITTEN}/${destination}")
foreach(entry IN LISTS NECKLACES_DESKTOP_ENTRIES)
  get_filename_component(name "${entry}" NAME)
  configure_file("${entry}" "${written}/${name}" @ONLY)
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${NECKLACES_DATADIR}/applications" TYPE FILE
       FILES "${written}/${name}")
endforeach()
