# Turns the Markdown of the user guide into one HTML page, with no tool beyond CMake.
# It knows what the guide uses: headings (with an optional "{#id}"), paragraphs,
# lists, fenced code, tables, `code`, **bold** and [links](url).
#
#   cmake -DINPUT=guide.md -DOUTPUT=guide.html -DTITLE="..." -P markdown_to_html.cmake

if(NOT INPUT OR NOT OUTPUT)
    message(FATAL_ERROR "INPUT and OUTPUT are needed")
endif()

file(READ "${INPUT}" text)
# CMake lists split on ";", keep it inside square brackets and after a backslash: all
# three are hidden first (the entities written below end in a hidden ";" too).
string(REPLACE "\\" "@BSL@" text "${text}")
string(REPLACE ";" "@SEMI@" text "${text}")
string(REPLACE "[" "@LSQ@" text "${text}")
string(REPLACE "]" "@RSQ@" text "${text}")
string(REPLACE "\r" "" text "${text}")
string(REPLACE "&" "&amp@SEMI@" text "${text}")
string(REPLACE "<" "&lt@SEMI@" text "${text}")
string(REPLACE ">" "&gt@SEMI@" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

function(inline input result)
    set(s "${input}")
    string(REGEX REPLACE "`([^`]+)`" "<code>\\1</code>" s "${s}")
    string(REGEX REPLACE "\\*\\*([^*]+)\\*\\*" "<strong>\\1</strong>" s "${s}")
    string(REGEX REPLACE "@LSQ@([^@]+)@RSQ@\\(([^) ]+)\\)" "<a href=\"\\2\">\\1</a>" s "${s}")
    set(${result} "${s}" PARENT_SCOPE)
endfunction()

set(out "")
set(paragraph "")
set(list_tag "")
set(in_code FALSE)
set(in_table FALSE)
set(table_row 0)

macro(close_blocks)
    if(NOT paragraph STREQUAL "")
        inline("${paragraph}" p)
        string(APPEND out "<p>${p}</p>\n")
        set(paragraph "")
    endif()
    if(NOT list_tag STREQUAL "")
        string(APPEND out "</li></${list_tag}>\n")
        set(list_tag "")
    endif()
    if(in_table)
        string(APPEND out "</tbody></table>\n")
        set(in_table FALSE)
    endif()
endmacro()

foreach(line IN LISTS lines)
    if(in_code)
        if(line MATCHES "^```")
            string(APPEND out "</code></pre>\n")
            set(in_code FALSE)
        else()
            string(APPEND out "${line}\n")
        endif()
        continue()
    endif()
    if(line MATCHES "^```")
        close_blocks()
        string(APPEND out "<pre><code>")
        set(in_code TRUE)
    elseif(line MATCHES "^(#+) +(.*)$")
        close_blocks()
        string(LENGTH "${CMAKE_MATCH_1}" level)
        set(heading "${CMAKE_MATCH_2}")
        if(heading MATCHES "^(.*[^ ]) *{#([A-Za-z0-9_-]+)}$")
            set(heading "${CMAKE_MATCH_1}")
            set(id "${CMAKE_MATCH_2}")
        else()
            string(TOLOWER "${heading}" id)
            string(REGEX REPLACE "[^a-z0-9]+" "-" id "${id}")
            string(REGEX REPLACE "^-|-$" "" id "${id}")
        endif()
        inline("${heading}" h)
        string(APPEND out "<h${level} id=\"${id}\">${h}</h${level}>\n")
    elseif(line MATCHES "^\\|")
        if(NOT in_table)
            close_blocks()
            string(APPEND out "<table>\n<thead>")
            set(in_table TRUE)
            set(table_row 0)
        endif()
        math(EXPR table_row "${table_row} + 1")
        if(table_row EQUAL 2)
            string(APPEND out "</thead><tbody>\n")
            continue()  # the line under the headings
        endif()
        string(REGEX REPLACE "^\\| *| *\\|$" "" row "${line}")
        string(REPLACE "|" ";" cells "${row}")
        set(cell_tag td)
        if(table_row EQUAL 1)
            set(cell_tag th)
        endif()
        string(APPEND out "<tr>")
        foreach(cell IN LISTS cells)
            string(STRIP "${cell}" cell)
            inline("${cell}" c)
            string(APPEND out "<${cell_tag}>${c}</${cell_tag}>")
        endforeach()
        string(APPEND out "</tr>\n")
    elseif(line MATCHES "^(-|[0-9]+\\.) +(.*)$")
        set(item "${CMAKE_MATCH_2}")
        set(tag ul)
        if(NOT CMAKE_MATCH_1 STREQUAL "-")
            set(tag ol)
        endif()
        if(NOT list_tag STREQUAL tag)
            close_blocks()
            string(APPEND out "<${tag}><li>")
            set(list_tag ${tag})
        else()
            string(APPEND out "</li>\n<li>")
        endif()
        inline("${item}" i)
        string(APPEND out "${i}")
    elseif(line MATCHES "^ +(.*)$" AND NOT list_tag STREQUAL "")
        inline("${CMAKE_MATCH_1}" i)
        string(APPEND out " ${i}")
    elseif(line STREQUAL "")
        close_blocks()
    else()
        if(NOT list_tag STREQUAL "" OR in_table)
            close_blocks()
        endif()
        if(paragraph STREQUAL "")
            set(paragraph "${line}")
        else()
            string(APPEND paragraph " ${line}")
        endif()
    endif()
endforeach()
close_blocks()

set(html "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<title>${TITLE}</title>
<style>
body { font-family: \"DejaVu Sans\", \"Noto Sans\", Arial, sans-serif@SEMI@ max-width: 50em@SEMI@
       margin: 2em auto@SEMI@ padding: 0 1.5em@SEMI@ line-height: 1.5@SEMI@ color: #222@SEMI@ }
h1 { color: #1f4e5f@SEMI@ border-bottom: 3px solid #2e7d8c@SEMI@ padding-bottom: .3em@SEMI@ }
h2 { color: #1f4e5f@SEMI@ margin-top: 2em@SEMI@ border-bottom: 1px solid #ccd@SEMI@ }
h3 { color: #1f4e5f@SEMI@ }
code { font-family: \"DejaVu Sans Mono\", monospace@SEMI@ background: #f1f4f5@SEMI@ padding: 0 .2em@SEMI@ }
pre { background: #f1f4f5@SEMI@ padding: .8em 1em@SEMI@ overflow-x: auto@SEMI@ }
pre code { padding: 0@SEMI@ }
table { border-collapse: collapse@SEMI@ margin: 1em 0@SEMI@ }
th, td { border: 1px solid #ccd@SEMI@ padding: .3em .6em@SEMI@ text-align: left@SEMI@ vertical-align: top@SEMI@ }
th { background: #e8eef0@SEMI@ }
</style>
</head>
<body id=\"page-1\">
${out}</body>
</html>
")
string(REPLACE "@SEMI@" ";" html "${html}")
string(REPLACE "@LSQ@" "[" html "${html}")
string(REPLACE "@RSQ@" "]" html "${html}")
string(REPLACE "@BSL@" "\\" html "${html}")
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${OUTPUT}" "${html}")
