# cmake -P script: fails, naming them, when LIBRARY exports symbols whose own names are in the INTERNAL
# namespaces (a list), other than those that the regular expression ALLOWED matches. A name's template
# arguments, parameters and return type do not count: a standard template instantiated over an internal
# type (a weak copy, which GCC leaves visible without optimisation) is no entry point of the library.
execute_process(COMMAND ${NM} -D --defined-only --demangle ${LIBRARY}
    OUTPUT_VARIABLE symbols ERROR_VARIABLE error RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}: ${error}")
endif()
set(patterns "")
foreach(namespace IN LISTS INTERNAL)
    string(REGEX REPLACE "([][().*+?^$|\\])" "\\\\\\1" pattern "${namespace}")
    list(APPEND patterns "${pattern}")
endforeach()
list(JOIN patterns "|" internal)

set(leaks "")
string(REGEX MATCHALL "[^\n]*(${internal})[^\n]*" candidates "${symbols}")
foreach(symbol IN LISTS candidates)
    if(ALLOWED AND symbol MATCHES "${ALLOWED}")
        continue()
    endif()
    set(name "${symbol}")
    foreach(nested IN ITEMS "<[^<>]*>" "\\([^()]*\\)")
        while(name MATCHES "${nested}")
            string(REGEX REPLACE "${nested}" "" name "${name}")
        endwhile()
    endforeach()
    string(REGEX REPLACE "( (const|volatile|&|&&))+$" "" name "${name}")
    string(REGEX REPLACE ".* " "" name "${name}") # the return type of a template goes first
    if(name MATCHES "^(${internal})")
        list(APPEND leaks "${symbol}")
    endif()
endforeach()
list(LENGTH leaks count)
if(count)
    list(JOIN leaks "\n" shown)
    message(FATAL_ERROR "${LIBRARY} exports ${count} internal symbol(s):\n${shown}")
endif()
