# The desktop's files, made from the programs' facts (programs/facts.cmake):
# a desktop entry for each gallery, in NECKLACES_DESKTOP_ENTRIES, and the
# suite's AppStream metadata; and the descriptions that the package takes
# from the same summaries (package_sentences).
set(NECKLACES_DESKTOP_ENTRIES "")
# The package's changelog (scripts/changelog.sh: the releases, and atop them
# a pre-release's own entry), and the metadata's releases from it, each dated
# as its entry is.
execute_process(COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/changelog.sh ${PROJECT_SOURCE_DIR}
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/changelog COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
file(STRINGS ${CMAKE_BINARY_DIR}/changelog entries
     REGEX "^necklaces \\(|^ -- .*  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(RELEASES "")
foreach(line ${entries})
  if(line MATCHES "^necklaces \\(([^)]*)\\)")
    set(version ${CMAKE_MATCH_1})
    continue()
  endif()
  string(REGEX MATCH "([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+)" date "${line}")
  set(day ${CMAKE_MATCH_1})
  set(year ${CMAKE_MATCH_3})
  list(FIND months ${CMAKE_MATCH_2} month)
  math(EXPR month "${month} + 1")
  string(LENGTH "${day}" day_digits)
  if(day_digits EQUAL 1)
    set(day 0${day})
  endif()
  if(month LESS 10)
    set(month 0${month})
  endif()
  set(type "")
  if(version MATCHES "~dev$")
    set(type " type=\"development\"")
  endif()
  string(APPEND RELEASES "    <release version=\"${version}\" date=\"${year}-${month}-${day}\"${type}/>\n")
endforeach()

# The developer in both AppStream forms, so that the file is the same
# wherever it is built and each library finds the developer: 1.0's
# <developer> (Debian 13 on), which 0.16 does not know, and 0.16's
# <developer_name> (Debian 12), which 1.0 reads as deprecated. Each
# validator notes the other's form, and nothing else.
set(DEVELOPER "  <developer_name>The necklaces developers</developer_name>
  <developer id=\"org.example\">
    <name>The necklaces developers</name>
  </developer>
")

set(LAUNCHABLES "")
set(BINARIES "")
set(SCREENSHOTS "")
set(default " type=\"default\"") # the first screenshot's
# The folder of the programs in an entry's Exec is known only at install
# time (cmake --install --prefix, CPack): it stays a placeholder here, for
# packaging/desktop_install.cmake.
set(PROGRAMS_FOLDER "@PROGRAMS_FOLDER@")
set(EXEC_QUOTE "@EXEC_QUOTE@")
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
  list(APPEND NECKLACES_DESKTOP_ENTRIES ${entry})
  string(APPEND LAUNCHABLES "  <launchable type=\"desktop-id\">${NECKLACES_APP_ID}.${program}.desktop</launchable>\n")
  string(APPEND SCREENSHOTS "    <screenshot${default}>\n      <caption>${program}: ${NECKLACES_SUMMARY_${program}}</caption>\n"
         "      <caption xml:lang=\"fr\">${program} : ${NECKLACES_SUMMARY_FR_${program}}</caption>\n"
         "      <image>${SCREENSHOTS_URL}/${program}.png</image>\n    </screenshot>\n")
  set(default "")
endforeach()
foreach(program ${NECKLACES_CONSOLE_PROGRAMS} ${NECKLACES_GALLERIES})
  string(APPEND BINARIES "    <binary>${program}</binary>\n")
endforeach()

# The descriptions of the metadata and of the package, from the programs'
# summaries: a list item a program in the one, a sentence of each kind in the
# other. The French ones put a no-break space (U+00A0) before each colon.
set(NECKLACES_DESCRIPTION_LEAD "Small programs about words of two letters, 0 and 1, under rotation: \
necklaces, Lyndon words and the anagrams of two-letter words, counted and listed on the console and drawn as \
rings of beads in a window.")
set(NECKLACES_DESCRIPTION_LEAD_FR "De petits programmes sur les mots binaires (suites de 0 et de 1) à rotation \
près : colliers, mots de Lyndon et anagrammes, comptés et listés dans un terminal, et représentés par des \
anneaux de perles dans une fenêtre.")
set(kind_console "On the console")
set(kind_console_fr "Dans un terminal")
set(kind_galleries "In a window, as rings of beads (SDL 1.2)")
set(kind_galleries_fr "Dans une fenêtre, sous forme d’anneaux de perles (SDL 1.2)")
set(DESCRIPTION_ITEMS "")
set(package_sentences "")
foreach(kind console galleries)
  if(kind STREQUAL "console")
    set(programs ${NECKLACES_CONSOLE_PROGRAMS})
  else()
    set(programs ${NECKLACES_GALLERIES})
  endif()
  # Each paragraph and item in English, then in French.
  string(APPEND DESCRIPTION_ITEMS "    <p>${kind_${kind}}:</p>\n    <p xml:lang=\"fr\">${kind_${kind}_fr} :</p>\n"
         "    <ul>\n")
  set(parts "")
  foreach(program ${programs})
    string(APPEND DESCRIPTION_ITEMS "      <li>${program}: ${NECKLACES_SUMMARY_${program}}</li>\n"
           "      <li xml:lang=\"fr\">${program} : ${NECKLACES_SUMMARY_FR_${program}}</li>\n")
    list(APPEND parts "${NECKLACES_SUMMARY_${program}} (${program})")
  endforeach()
  string(APPEND DESCRIPTION_ITEMS "    </ul>\n")
  list(JOIN parts "@SEMICOLON@ " joined)
  string(APPEND package_sentences " ${kind_${kind}}: ${joined}.")
endforeach()

configure_file(packaging/desktop/metainfo.xml.in ${CMAKE_BINARY_DIR}/desktop/${NECKLACES_APP_ID}.metainfo.xml @ONLY)
