# `make package`'s Debian package, by CPack: its description folded from
# the programs' summaries (packaging/desktop.cmake), its dependencies found by
# dpkg-shlibdeps, and the files a Debian package holds beyond the
# installation added by packaging/debian_files.cmake.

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
set(CPACK_NECKLACES_CHANGELOG ${CMAKE_BINARY_DIR}/changelog) # packaging/desktop.cmake's
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/debian_files.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package's folders and files have Debian's modes whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
include(CPack)
