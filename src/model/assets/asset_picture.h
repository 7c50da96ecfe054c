#pragma once
// An asset's picture: a file name kept with the asset (no folder; the picture folder
// is a setting) and a display style. Linking a file from elsewhere copies it into the
// picture folder; the sizes the screen draws it at and the text of its file size.

#include <cstdint>
#include <string>

#include "common/prompter.h"

namespace quillfen {

// Codes of Asset_Picture_Style.
enum class PictureStyle { Stretch = 0, FitWidth, FitHeight, Full, Half, Quarter };
inline constexpr int kPictureStyleCount = 6;
// "&Stretch", "Fit &Width", "Fit &Height", "&100%", "&50%", "&25%"; empty out of range.
std::string PictureStyleCaption(int style);

// What linking a chosen file gave: the file name to keep (empty: unlinked), or not ok
// when the person kept the file that was there or the copy failed (told why).
struct PictureLinkResult {
    bool ok = false;
    std::string file_name;
};

// Links `chosen` (a full path; empty unlinks). A file outside `picture_folder` is
// copied into it (the folder made when missing); a file of that name already there is
// replaced only when the person says Yes. The copy is built beside its target and put
// in place by one rename, so a failure leaves the folder as it was.
PictureLinkResult LinkPictureFile(const std::string& chosen, const std::string& picture_folder,
                                  Prompter& prompter);

// Below 1024 bytes the number of bytes; from 1,048,576 whole megabytes + "MB";
// otherwise whole kilobytes + "KB".
std::string PictureFileSizeText(uint64_t bytes);

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The size a picture is drawn at in an area by a style: stretch fills the area; fit
// width and fit height scale to the area's width or height, 5 pixels in when the
// other side then fits, else 20 (room for a scroll bar); 100%, 50% and 25% scale the
// picture itself.
PixelSize PictureDrawSize(PixelSize picture, PixelSize area, int style);

// The preview window of a whole picture: its own size, reduced in proportion to at
// most 75% of the screen's width and then of its height.
PixelSize PicturePreviewSize(PixelSize picture, PixelSize screen);

}  // namespace quillfen
