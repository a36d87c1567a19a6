# Installation, as any distribution expects it: the seven programs, their
# manual pages (plain: a distribution's packaging compresses them), the
# README and the licence, and for the three galleries a desktop entry each,
# the suite's icon and its AppStream metadata. The Debian package's own
# files (its copyright, its changelog, the pages compressed) are added when
# make package builds it (packaging/debian_files.cmake).
include(GNUInstallDirs)
install(TARGETS ${NECKLACES_CONSOLE_PROGRAMS} ${NECKLACES_GALLERIES}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(program ${NECKLACES_CONSOLE_PROGRAMS} ${NECKLACES_GALLERIES})
  install(FILES man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The release's date, as the changelog's last entry gives it.
file(STRINGS packaging/changelog trailer REGEX "^ -- .*  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+" LIMIT_COUNT 1)
string(REGEX MATCH "([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+)" date "${trailer}")
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
string(LENGTH "${day}" day_digits)
if(day_digits EQUAL 1)
  set(day 0${day})
endif()
if(month LESS 10)
  set(month 0${month})
endif()
set(RELEASE_DATE ${year}-${month}-${day})

set(LAUNCHABLES "")
set(BINARIES "")
set(SCREENSHOTS "")
set(default " type=\"default\"") # the first screenshot's
foreach(program ${NECKLACES_GALLERIES})
  set(PROGRAM ${program})
  string(SUBSTRING "${NECKLACES_SUMMARY_${program}}" 0 1 first)
  string(SUBSTRING "${NECKLACES_SUMMARY_${program}}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  set(COMMENT "${first}${rest}")
  set(GENERIC_NAME "Gallery of necklaces")
  set(entry ${CMAKE_BINARY_DIR}/desktop/${NECKLACES_APP_ID}.${program}.desktop)
  configure_file(packaging/desktop/gallery.desktop.in ${entry} @ONLY)
  install(FILES ${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  string(APPEND LAUNCHABLES "  <launchable type=\"desktop-id\">${NECKLACES_APP_ID}.${program}.desktop</launchable>\n")
  string(APPEND SCREENSHOTS "    <screenshot${default}>\n      <caption>${program}: ${NECKLACES_SUMMARY_${program}}</caption>\n"
         "      <image>https://example.org/necklaces/${program}.png</image>\n    </screenshot>\n")
  set(default "")
endforeach()
foreach(program ${NECKLACES_CONSOLE_PROGRAMS} ${NECKLACES_GALLERIES})
  string(APPEND BINARIES "    <binary>${program}</binary>\n")
endforeach()
configure_file(packaging/desktop/metainfo.xml.in ${CMAKE_BINARY_DIR}/desktop/${NECKLACES_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${NECKLACES_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES web/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${NECKLACES_APP_ID}.svg)

# `make package`: a Debian package of the same, with stripped programs and
# the dependencies that dpkg-shlibdeps finds.
set(NECKLACES_MAINTAINER "The necklaces developers <necklaces@example.org>" CACHE STRING
    "The Debian package's maintainer, as \"Name <address>\"")
set(CPACK_PACKAGE_NAME necklaces)
set(CPACK_PACKAGE_VENDOR "The necklaces developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "binary necklaces, Lyndon words and two-letter anagrams")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Seven small programs about words of two letters, 0 and 1, under rotation.
Four print to the console: the necklaces of six beads (count_necklaces),
the Lyndon words of every length from 2 to 16 (list_lyndon), the anagrams
of six 0s and six 1s and the necklaces among them (count_anagrams), and the
Lyndon words of length eight counted twice (count_lyndon). Three draw
galleries of necklaces as rings of beads in an SDL 1.2 window
(gallery_necklaces, gallery_lyndon, gallery_balanced).")
set(CPACK_PACKAGE_CONTACT "${NECKLACES_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NECKLACES_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/debian_files.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package's folders and files have Debian's modes whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
include(CPack)
