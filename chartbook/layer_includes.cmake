# layer_includes.cmake - run with cmake -P: fails when a source of a chartbook
# layer includes a header of a layer above it.
#
#   -DLAYER=name -DDIR=folder -DFORBIDDEN=shell,engine -DSTAMP=file
#
# Every *.h and *.cpp of DIR is read; an #include of chartbook/F/... or of
# ../F/... for a folder F in FORBIDDEN is reported with its file. On success
# STAMP is touched, so the build runs the check again only when a file of
# the layer changes.
string(REPLACE "," "|" above "${FORBIDDEN}")
file(GLOB files ${DIR}/*.h ${DIR}/*.cpp)
set(wrong "")
foreach(file IN LISTS files)
  file(READ ${file} text)
  string(REGEX MATCHALL "\n[ \t]*#[ \t]*include[ \t]*[\"<](chartbook/|(\\.\\./)+)(${above})/[^\">\n]*[\">]"
         found "\n${text}")
  foreach(include IN LISTS found)
    string(STRIP "${include}" include)
    string(APPEND wrong "\n  ${file}: ${include}")
  endforeach()
endforeach()
if(wrong)
  message(FATAL_ERROR "chartbook/${LAYER} may include only the layers below it, not ${FORBIDDEN}:${wrong}")
endif()
file(TOUCH ${STAMP})
