// Compiled into every platform library with that library's include paths: the build stops
// here when a platform library could include the app's code or the tests, whose layers sit
// above it. (An include of them from platform code would not resolve either.)
#if __has_include("app/main.cpp") ||                                                               \
                  __has_include("src/app/main.cpp") ||                                             \
                                __has_include("tests/support/TestMain.cpp") ||                     \
                                              __has_include("support/TestMain.cpp")
#error "a platform library has the app's or the tests' sources on its include path"
#endif
