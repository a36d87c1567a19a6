# Installation, as any distribution expects it: the programs, their
# manual pages (plain: a distribution's packaging compresses them), the
# users' documentation and the licence, and for each gallery a desktop entry,
# the suite's icon and its AppStream metadata. The Debian package's own
# files (its copyright, its changelog, the pages compressed) are added when
# make package builds it (packaging/debian_files.cmake).
include(GNUInstallDirs)
# The folders an installation makes are readable by everyone, whatever the
# umask of the one who installs: CMake makes them under the umask, so they
# are made first, here, and given their mode; folders that were there keep
# theirs (Debian's /usr/local ones are group-writable, say).
set(NECKLACES_INSTALL_FOLDERS ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_DOCDIR}/docs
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
# What a user reads: the README, NEWS and the limits that lie outside the
# suite. The developers' documents stay in the sources (the pages' too, as
# the pages are not installed): the installed README's links to them lead to
# the homepage, its pictures (the galleries' golden pictures) go beside it,
# and its link to the licence leads to the file that holds it.
set(user_docs NEWS.md docs/known-limits.md)
if(NECKLACES_INSTALL_LICENSE)
  list(APPEND user_docs LICENSE)
endif()
foreach(document ${user_docs})
  get_filename_component(folder "${document}" DIRECTORY)
  install(FILES ${document} DESTINATION ${CMAKE_INSTALL_DOCDIR}/${folder})
endforeach()
file(READ README.md readme)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
# (The link's targets alone: a bracket would mar a CMake list.)
string(REGEX MATCHALL "\\]\\([^):]+\\)" links "${readme}")
string(REGEX REPLACE "\\]\\(([^)]*)\\)" "\\1" links "${links}")
list(REMOVE_DUPLICATES links)
foreach(link ${links})
  set(target ${link})
  if(target IN_LIST user_docs)
    continue()
  elseif(target MATCHES "^tests/golden/([^/]+[.]png)$")
    install(FILES ${target} DESTINATION ${CMAKE_INSTALL_DOCDIR})
    set(target ${CMAKE_MATCH_1})
  elseif(target STREQUAL "LICENSE")
    set(target copyright) # Debian's, which packaging/debian_files.cmake adds
  else()
    set(target ${NECKLACES_HOMEPAGE})
  endif()
  string(REPLACE "](${link})" "](${target})" readme "${readme}")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/doc/README.md "${readme}")
install(FILES ${CMAKE_BINARY_DIR}/doc/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The desktop entries and the metadata, made at configure time.
include(packaging/desktop.cmake)
# Each entry's Exec, which depends on the prefix, is written at install
# time. (The lists quoted: the build folder's path may hold spaces.)
install(CODE "
  set(NECKLACES_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(NECKLACES_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(NECKLACES_DESKTOP_ENTRIES \"${NECKLACES_DESKTOP_ENTRIES}\")
  set(NECKLACES_ENTRIES_WRITTEN \"${CMAKE_BINARY_DIR}/desktop/installed\")
  include(\"${CMAKE_CURRENT_SOURCE_DIR}/packaging/desktop_install.cmake\")")
install(FILES ${CMAKE_BINARY_DIR}/desktop/${NECKLACES_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES web/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${NECKLACES_APP_ID}.svg)

# The Debian package of the same (make package).
include(packaging/cpack.cmake)
