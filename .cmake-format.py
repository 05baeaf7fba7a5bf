# The layout the CMake files are written in, read by cmake-lint in the test
# command: four spaces, lines up to 100 columns as in the C++ sources.
with section("format"):
    line_width = 100
    tab_size = 4

with section("lint"):
    # Directory-scope variables that only the file itself uses are written in
    # lower case, like a function's locals.
    public_var_pattern = "[A-Z][0-9A-Z_]+|[a-z][a-z0-9_]*"
    local_var_pattern = "[a-z][a-z0-9_]*"
    argument_var_pattern = "[a-z][a-z0-9_]*"
