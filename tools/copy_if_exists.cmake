# Copies SRC to DST when SRC exists; the font is placed by tools/setup.sh, not committed.
if(EXISTS "${SRC}")
  file(COPY_FILE "${SRC}" "${DST}" ONLY_IF_DIFFERENT)
else()
  message(WARNING "missing ${SRC}: run tools/setup.sh")
endif()
