# Writes a man page of section 6 for PROGRAM from its own --help and --version,
# so the installed page never drifts from what the program accepts.
#   cmake -DPROGRAM=path -DNAME=pindora -DSUMMARY="..." [-DPROFILE=ON] -DOUT=file.6 -P manpage.cmake
# PROFILE: the program keeps the player's profile (the simulator plays on a temporary one).
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE usage RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${status}")
endif()
execute_process(COMMAND ${PROGRAM} --version OUTPUT_VARIABLE version RESULT_VARIABLE status
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --version failed: ${status}")
endif()
# roff treats a leading dot or quote and every backslash specially.
string(REPLACE "\\" "\\e" usage "${usage}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" usage "${usage}")
string(TOUPPER "${NAME}" title)
set(profile "")
if(PROFILE)
  set(profile ".TP\n.I $XDG_DATA_HOME/pindora/profile.sqlite3\n"
      "The player's profile (default \\fI~/.local/share/pindora/\\fR; \\fB\\-\\-data\\-dir\\fR or \\fBPINDORA_DATA_DIR\\fR choose another directory).\n")
endif()
file(WRITE ${OUT}
".TH ${title} 6 \"\" \"${version}\" \"Games\"\n"
".SH NAME\n${NAME} \\- ${SUMMARY}\n"
".SH SYNOPSIS AND OPTIONS\n.nf\n${usage}.fi\n"
".SH FILES\n"
${profile}
".TP\n.I PREFIX/share/pindora/\n"
"The levels, layouts, pictures, sounds and texts, found beside the program's own bin/ folder (\\fB\\-\\-assets\\fR reads another tree).\n")
