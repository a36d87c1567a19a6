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
# The README's links lead into docs/, which goes beside it.
install(DIRECTORY docs DESTINATION ${CMAKE_INSTALL_DOCDIR} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ
        WORLD_READ DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
        WORLD_READ WORLD_EXECUTE)
if(NECKLACES_INSTALL_LICENSE)
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The desktop entries and the metadata, made at configure time.
include(packaging/desktop.cmake)
# Each entry's Exec names its program as the menus find it: bare under /usr,
# whose bin is on everyone's PATH (as Debian wants it), by its full path under
# any other prefix (/usr/local, /opt/necklaces, ~/.local), whose bin may be on
# no one's.
install(CODE "
  set(PROGRAMS_FOLDER \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\")
  if(IS_ABSOLUTE \"${CMAKE_INSTALL_BINDIR}\")
    set(PROGRAMS_FOLDER \"${CMAKE_INSTALL_BINDIR}/\")
  endif()
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\" AND NOT IS_ABSOLUTE \"${CMAKE_INSTALL_BINDIR}\")
    set(PROGRAMS_FOLDER \"\")
  endif()
  foreach(entry ${NECKLACES_DESKTOP_ENTRIES})
    get_filename_component(name \"\${entry}\" NAME)
    configure_file(\"\${entry}\" \"${CMAKE_BINARY_DIR}/desktop/installed/\${name}\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\" TYPE FILE
         FILES \"${CMAKE_BINARY_DIR}/desktop/installed/\${name}\")
  endforeach()")
install(FILES ${CMAKE_BINARY_DIR}/desktop/${NECKLACES_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES web/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${NECKLACES_APP_ID}.svg)

# The Debian package of the same (make package).
include(packaging/cpack.cmake)
