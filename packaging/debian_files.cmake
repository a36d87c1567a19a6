# Run by CPack once the files are staged, before the Debian generator packs
# them: what a Debian package holds beyond the installation.
#  - The manual pages compressed, and the package's copyright (in Debian's
#    format, which holds the licence, so the LICENSE file goes, and the
#    README's link leads to it) and its
#    changelog (made at configure time, a pre-release's entry atop the
#    releases), compressed, in the documentation folder.
#  - debian/shlibs.local, which names the alternative runtime for SDL 1.2 to
#    dpkg-shlibdeps, which the generator runs in the staging folder; the
#    generator removes the folder again before it packs.
#  - The programs without the compilers' .comment and .note sections, as
#    Debian's dh_strip leaves them (CPack's strip keeps them).
set(packaging ${CMAKE_CURRENT_LIST_DIR})
set(staged ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${staged}/share/doc/${CPACK_PACKAGE_NAME})
find_program(GZIP gzip REQUIRED)
find_program(STRIP strip REQUIRED)
file(GLOB programs ${staged}/bin/*)
foreach(program ${programs})
  execute_process(COMMAND ${STRIP} --remove-section=.comment --remove-section=.note ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB pages ${staged}/share/man/man1/*.1)
foreach(page ${pages})
  execute_process(COMMAND ${GZIP} -9n ${page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
if(EXISTS ${doc}/LICENSE)
  file(REMOVE ${doc}/LICENSE)
  file(READ ${doc}/README.md readme)
  string(REPLACE "](LICENSE)" "](copyright)" readme "${readme}")
  file(WRITE ${doc}/README.md "${readme}")
endif()
# Their modes are the package's, whatever the source's (a release unpacked
# under another umask, say).
file(COPY ${packaging}/copyright ${CPACK_NECKLACES_CHANGELOG} DESTINATION ${doc}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(COMMAND ${GZIP} -9n ${doc}/changelog COMMAND_ERROR_IS_FATAL ANY)
file(COPY ${packaging}/shlibs.local DESTINATION ${CPACK_TEMPORARY_DIRECTORY}/debian)
