# Writes OUTPUT, a C++ file that defines host::app_icon_png() with INPUT's bytes.
file(READ "${INPUT}" bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Generated from ${INPUT}; do not edit.\n#include \"host/icons/app_icon.h\"\n\nnamespace host {\nnamespace {\nconstexpr char kIcon[] = {${bytes}};\n}  // namespace\n\nstd::string_view app_icon_png() { return {kIcon, sizeof kIcon}; }\n\n}  // namespace host\n")
