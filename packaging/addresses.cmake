# Where a release lives, for the software centres and the package: its
# homepage, its bug tracker and its source, and the folder of the galleries'
# screenshots (each gallery's golden picture, as <gallery>.png). A release
# sets the homepage; the rest follow it unless set on their own, and the
# placeholder stands until the suite has a home of its own.
set(NECKLACES_HOMEPAGE "https://example.org/necklaces" CACHE STRING "The suite's homepage")
set(NECKLACES_BUGS_URL "" CACHE STRING "Where bugs are reported (empty: the homepage's issues/)")
set(NECKLACES_SOURCE_URL "" CACHE STRING "Where the source is (empty: the homepage)")
set(NECKLACES_SCREENSHOTS_URL "" CACHE STRING
    "The folder that holds each gallery's screenshot as <gallery>.png (empty: the homepage)")
foreach(address BUGS SOURCE SCREENSHOTS)
  set(${address}_URL "${NECKLACES_${address}_URL}")
endforeach()
if(NOT BUGS_URL)
  set(BUGS_URL "${NECKLACES_HOMEPAGE}/issues")
endif()
if(NOT SOURCE_URL)
  set(SOURCE_URL "${NECKLACES_HOMEPAGE}")
endif()
if(NOT SCREENSHOTS_URL)
  set(SCREENSHOTS_URL "${NECKLACES_HOMEPAGE}")
endif()
