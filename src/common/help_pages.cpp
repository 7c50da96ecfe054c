/*
 * Maps a screen number to a user-guide page by a linear search of a fixed table of screen and page
 * pairs.
 */
#include "common/help_pages.h"

namespace quillfen {

int HelpPageForScreen(int screen_number) {
    struct Entry {
        int screen;
        int page;
    };
    static constexpr Entry kPages[] = {
        {1001, 23},  {1002, 25},  {1003, 32},  {1004, 32},  {1005, 32},  {1006, 33},  {1007, 33},
        {1008, 33},  {1009, 34},  {1010, 36},  {1012, 39},  {1013, 26},  {1014, 79},  {1015, 44},
        {1016, 55},  {1017, 57},  {1018, 84},  {1019, 87},  {1020, 88},  {1021, 88},  {1022, 43},
        {1023, 66},  {1024, 67},  {1025, 104}, {1026, 74},  {1027, 97},  {1028, 99},  {1029, 100},
        {1030, 101}, {1031, 106}, {1032, 110}, {1033, 111}, {1034, 104}, {1035, 104}, {1037, 91},
        {1038, 36},  {1042, 118}, {1043, 7},   {1044, 7},
    };
    // The first matching row wins; screens may share a page, and a number not in the table, such
    // as 0 or 1011, falls through to page 1.
    for (const Entry& e : kPages) {
        if (e.screen == screen_number) return e.page;
    }
    return 1;
}

}  // namespace quillfen
