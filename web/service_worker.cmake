# Writes the pages' worker (service-worker.js) into WEB_DIR from TEMPLATE:
# the list of the files it keeps (FILES, relative to WEB_DIR, separated by
# commas) with the SHA-256 of each, which it checks what the host gives
# against, and the build's hash, of their names and bytes, which names its
# cache.
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(listed "")
foreach(file ${FILES})
  file(SHA256 ${WEB_DIR}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND listed "    [\"${file}\", \"${hash}\"],\n")
endforeach()
string(SHA256 BUILD_HASH "${hashes}")
string(SUBSTRING ${BUILD_HASH} 0 16 BUILD_HASH)
string(REGEX REPLACE ",\n$" "" FILES "${listed}")
configure_file(${TEMPLATE} ${WEB_DIR}/service-worker.js @ONLY)
