# Turns the one-item-a-line range lists in data/ into the chunks the program carries.
#
# corvane_range_table(<out-var> <C++ name> <list file> <chunk count>)
#   appends to <out-var> the C++ definition of `const std::string_view <name>[<chunk count>]`:
#   the items in file order, joined by "|", cut into that many chunks of about equal item count,
#   every chunk but the last ending with "|".
#
# A list line must be "<address> mask <mask>" with nothing around it; anything else stops the
# configuration, so a stray blank or CR never reaches the route installer.

include_guard(GLOBAL)

function(corvane_range_table out name file chunks)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(STRINGS ${file} items)
  list(LENGTH items count)
  if(count LESS chunks)
    message(FATAL_ERROR "${file}: ${count} items cannot make ${chunks} chunks")
  endif()
  set(quad "[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+")
  set(text "${${out}}\nconst std::string_view ${name}[${chunks}] = {\n")
  set(index 0)
  set(chunk 0)
  math(EXPR chunk_end "${count} / ${chunks}")
  foreach(item IN LISTS items)
    if(NOT item MATCHES "^${quad} mask ${quad}$")
      message(FATAL_ERROR "${file}: item ${index} is not '<address> mask <mask>': '${item}'")
    endif()
    math(EXPR index "${index} + 1")
    if(index EQUAL count)
      string(APPEND text "    \"${item}\",\n")
    elseif(index EQUAL chunk_end)
      string(APPEND text "    \"${item}|\",\n")
      math(EXPR chunk "${chunk} + 1")
      math(EXPR chunk_end "${count} * (${chunk} + 1) / ${chunks}")
    else()
      string(APPEND text "    \"${item}|\"\n")
    endif()
  endforeach()
  string(APPEND text "};\n")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
