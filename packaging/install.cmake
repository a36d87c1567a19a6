# Installation: the seven programs, their manual pages (compressed, as
# Debian installs them), the README, the licence and the changelog.
include(GNUInstallDirs)
install(TARGETS ${NECKLACES_CONSOLE_PROGRAMS} ${NECKLACES_GALLERIES}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
find_program(GZIP gzip REQUIRED)
set(compressed_pages "")
foreach(program ${NECKLACES_CONSOLE_PROGRAMS} ${NECKLACES_GALLERIES})
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/man/${program}.1 > ${page}
    DEPENDS ${PROJECT_SOURCE_DIR}/man/${program}.1 VERBATIM)
  list(APPEND compressed_pages ${page})
endforeach()
set(changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(manual_pages ALL DEPENDS ${compressed_pages} ${changelog})
install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/use_shlibs_local.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package's folders and files have Debian's modes whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
include(CPack)
