# Run by CPack once the files are staged, before the Debian generator runs
# dpkg-shlibdeps in the staging folder: there dpkg-shlibdeps reads
# debian/shlibs.local, which names the alternative runtime for SDL 1.2, and
# the generator removes the folder again before it packs.
file(COPY "${CMAKE_CURRENT_LIST_DIR}/shlibs.local" DESTINATION "${CPACK_TEMPORARY_DIRECTORY}/debian")
