# Installation, as any distribution expects it: the programs, their
# manual pages (plain: a distribution's packaging compresses them), the
# README, the NEWS and the licence, and for each gallery a desktop entry,
# the suite's icon and its AppStream metadata. The Debian package's own
# files (its copyright, its changelog, the pages compressed) are added when
# make package builds it (packaging/debian_files.cmake).
include(GNUInstallDirs)
# The folders an installation makes are readable by everyone, whatever the
# umask of the one who installs: CMake makes them under the umask, so they
# are made first, here, and given their mode; folders that were there keep
# theirs (Debian's /usr/local ones are group-writable, say).
set(NECKLACES_INSTALL_FOLDERS ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_DOCDIR}
    ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/metainfo
    ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(CODE "
  foreach(folder ${NECKLACES_INSTALL_FOLDERS})
    if(NOT IS_ABSOLUTE \"\${folder}\")
      set(folder \"\${CMAKE_INSTALL_PREFIX}/\${folder}\")
    endif()
    set(path \"\")
    string(REPLACE \"/\" \";\" parts \"\$ENV{DESTDIR}\${folder}\")
    foreach(part \${parts})
      string(APPEND path \"/\${part}\")
      if(NOT EXISTS \"\${path}\")
        file(MAKE_DIRECTORY \"\${path}\")
        file(CHMOD \"\${path}\" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
             GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
      endif()
    endforeach()
  endforeach()")
install(TARGETS ${NECKLACES_CONSOLE_PROGRAMS} ${NECKLACES_GALLERIES}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(program ${NECKLACES_CONSOLE_PROGRAMS} ${NECKLACES_GALLERIES})
  install(FILES man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# A distribution whose packages hold the licence elsewhere (Debian's
# copyright file) leaves it out of the documentation folder.
option(NECKLACES_INSTALL_LICENSE "Install LICENSE into the documentation folder" ON)
install(FILES README.md NEWS.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(NECKLACES_INSTALL_LICENSE)
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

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

# text with its first letter a capital, as a menu's comment begins.
function(necklaces_capitalised out text)
  string(SUBSTRING "${text}" 0 1 first)
  string(SUBSTRING "${text}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  set(${out} "${first}${rest}" PARENT_SCOPE)
endfunction()

# The developer, as the AppStream of the system the suite is built on knows
# it: 1.0 (Debian 13) as <developer>, and 0.16's <developer_name> as
# deprecated; 0.16 (Debian 12) only as <developer_name>. 1.0's form where
# appstreamcli is not installed.
set(DEVELOPER "  <developer id=\"org.example\">\n    <name>The necklaces developers</name>\n  </developer>\n")
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} --version OUTPUT_VARIABLE appstream_version ERROR_QUIET)
  string(REGEX MATCH "[0-9]+\\.[0-9.]+" appstream_version "${appstream_version}")
  if(appstream_version AND appstream_version VERSION_LESS 1.0)
    set(DEVELOPER "  <developer_name>The necklaces developers</developer_name>\n")
  endif()
endif()

set(LAUNCHABLES "")
set(BINARIES "")
set(SCREENSHOTS "")
set(default " type=\"default\"") # the first screenshot's
foreach(program ${NECKLACES_GALLERIES})
  set(PROGRAM ${program})
  necklaces_capitalised(COMMENT "${NECKLACES_SUMMARY_${program}}")
  necklaces_capitalised(COMMENT_FR "${NECKLACES_SUMMARY_FR_${program}}")
  set(NAME "${NECKLACES_NAME_${program}}")
  set(NAME_FR "${NECKLACES_NAME_FR_${program}}")
  set(GENERIC_NAME "${NECKLACES_GENERIC_NAME_${program}}")
  set(GENERIC_NAME_FR "${NECKLACES_GENERIC_NAME_FR_${program}}")
  set(entry ${CMAKE_BINARY_DIR}/desktop/${NECKLACES_APP_ID}.${program}.desktop)
  configure_file(packaging/desktop/gallery.desktop.in ${entry} @ONLY)
  install(FILES ${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  string(APPEND LAUNCHABLES "  <launchable type=\"desktop-id\">${NECKLACES_APP_ID}.${program}.desktop</launchable>\n")
  string(APPEND SCREENSHOTS "    <screenshot${default}>\n      <caption>${program}: ${NECKLACES_SUMMARY_${program}}</caption>\n"
         "      <caption xml:lang=\"fr\">${program} : ${NECKLACES_SUMMARY_FR_${program}}</caption>\n"
         "      <image>${SCREENSHOTS_URL}/${program}.png</image>\n    </screenshot>\n")
  set(default "")
endforeach()
foreach(program ${NECKLACES_CONSOLE_PROGRAMS} ${NECKLACES_GALLERIES})
  string(APPEND BINARIES "    <binary>${program}</binary>\n")
endforeach()

# The descriptions of the metadata and of the package, from the programs'
# summaries: a list item a program in the one, a sentence of each kind in the
# other.
set(NECKLACES_DESCRIPTION_LEAD "Small programs about words of two letters, 0 and 1, under rotation: \
necklaces, Lyndon words and the anagrams of two-letter words, counted and listed on the console and drawn as \
rings of beads in a window.")
set(NECKLACES_DESCRIPTION_LEAD_FR "De petits programmes sur les mots de deux lettres, 0 et 1, à rotation près : \
colliers, mots de Lyndon et anagrammes de mots de deux lettres, comptés et listés dans la console et dessinés en \
anneaux de perles dans une fenêtre.")
set(kind_console "On the console")
set(kind_console_fr "Dans la console")
set(kind_galleries "In a window, as rings of beads (SDL 1.2)")
set(kind_galleries_fr "Dans une fenêtre, en anneaux de perles (SDL 1.2)")
set(DESCRIPTION_ITEMS "")
set(package_sentences "")
foreach(kind console galleries)
  if(kind STREQUAL "console")
    set(programs ${NECKLACES_CONSOLE_PROGRAMS})
  else()
    set(programs ${NECKLACES_GALLERIES})
  endif()
  # Each paragraph and item in English, then in French.
  string(APPEND DESCRIPTION_ITEMS "    <p>${kind_${kind}}:</p>\n    <p xml:lang=\"fr\">${kind_${kind}_fr} :</p>\n"
         "    <ul>\n")
  set(parts "")
  foreach(program ${programs})
    string(APPEND DESCRIPTION_ITEMS "      <li>${program}: ${NECKLACES_SUMMARY_${program}}</li>\n"
           "      <li xml:lang=\"fr\">${program} : ${NECKLACES_SUMMARY_FR_${program}}</li>\n")
    list(APPEND parts "${NECKLACES_SUMMARY_${program}} (${program})")
  endforeach()
  string(APPEND DESCRIPTION_ITEMS "    </ul>\n")
  list(JOIN parts "@SEMICOLON@ " joined)
  string(APPEND package_sentences " ${kind_${kind}}: ${joined}.")
endforeach()

# text, folded into lines of at most width characters at its spaces; it
# holds @SEMICOLON@ for each semicolon, which a CMake list would take for a
# separator.
function(necklaces_fold out text width)
  string(REPLACE " " ";" words "${text}")
  set(folded "")
  set(line "")
  foreach(word ${words})
    string(REPLACE "@SEMICOLON@" ";" shown "${line} ${word}")
    string(LENGTH "${shown}" length)
    if(line STREQUAL "")
      set(line "${word}")
    elseif(length GREATER width)
      string(APPEND folded "${line}\n")
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  string(REPLACE "@SEMICOLON@" ";" folded "${folded}${line}")
  set(${out} "${folded}" PARENT_SCOPE)
endfunction()
necklaces_fold(package_description "${NECKLACES_DESCRIPTION_LEAD}${package_sentences}" 72)
configure_file(packaging/desktop/metainfo.xml.in ${CMAKE_BINARY_DIR}/desktop/${NECKLACES_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${NECKLACES_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES web/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${NECKLACES_APP_ID}.svg)

# `make package`: a Debian package of the same, with stripped programs and
# the dependencies that dpkg-shlibdeps finds.
set(NECKLACES_MAINTAINER "The necklaces developers <necklaces@example.org>" CACHE STRING
    "The Debian package's maintainer, as \"Name <address>\"")
set(CPACK_PACKAGE_NAME necklaces)
set(CPACK_PACKAGE_VERSION "${NECKLACES_VERSION}")
set(CPACK_PACKAGE_VENDOR "The necklaces developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "binary necklaces, Lyndon words and two-letter anagrams")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${package_description}")
set(CPACK_PACKAGE_CONTACT "${NECKLACES_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NECKLACES_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${NECKLACES_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/debian_files.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package's folders and files have Debian's modes whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
include(CPack)
