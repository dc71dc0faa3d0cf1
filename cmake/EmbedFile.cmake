# Writes a C++ source that holds the bytes of a file, for the program to carry inside itself:
#   cmake -DINPUT=FILE -DOUTPUT=OUT.cpp -DNAME=identifier -P EmbedFile.cmake
# OUT.cpp defines `extern const unsigned char NAME[]` and `extern const std::size_t NAME_size`.
foreach(var INPUT OUTPUT NAME)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "EmbedFile.cmake needs -D${var}=...")
  endif()
endforeach()
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}.tmp "// Made from ${INPUT} when the program was built.
#include <cstddef>
alignas(16) extern const unsigned char ${NAME}[] = {
${bytes}
};
extern const std::size_t ${NAME}_size = ${size};
")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
