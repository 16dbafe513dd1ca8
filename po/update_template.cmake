# Replaces the template by a fresh extraction only when a message changed: the creation date
# that the extractor writes is dropped, so an unchanged template stays untouched.
# Arguments: -DEXTRACTED=<fresh extraction> -DTEMPLATE=<the template in the build tree>

file(READ ${EXTRACTED} fresh)
string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" fresh "${fresh}")
set(current "")
if(EXISTS ${TEMPLATE})
  file(READ ${TEMPLATE} current)
endif()
if(NOT fresh STREQUAL current)
  file(WRITE ${TEMPLATE} "${fresh}")
  message(STATUS "Updated ${TEMPLATE}")
endif()
