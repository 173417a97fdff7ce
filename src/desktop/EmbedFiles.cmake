# Writes OUTPUT, a C++ source that defines windowIconFiles: the bytes of each
# file in FILES (a |-separated list), in order.
set(source "// Made by EmbedFiles.cmake from the icon pictures; not edited by hand.\n")
string(APPEND source "#include \"desktop/WindowIconFiles.h\"\n\nnamespace {\n")
string(REPLACE "|" ";" files "${FILES}")
set(index 0)
foreach(file ${files})
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    "
         bytes "${bytes}")
  string(APPEND source "const unsigned char file${index}[${size}] = {\n    ${bytes}\n};\n")
  list(APPEND entries "{file${index}, sizeof file${index}}")
  math(EXPR index "${index} + 1")
endforeach()
list(JOIN entries ",\n    " entries)
string(APPEND source "}\n\nconst EmbeddedFile windowIconFiles[] = {\n    ${entries}\n};\n")
string(APPEND source "const int windowIconFileCount = ${index};\n")
# Rewritten only when it changes, so a re-run of CMake rebuilds nothing.
file(WRITE ${OUTPUT}.new "${source}")
configure_file(${OUTPUT}.new ${OUTPUT} COPYONLY)
file(REMOVE ${OUTPUT}.new)
