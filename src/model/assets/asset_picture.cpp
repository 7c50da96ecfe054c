/*
 * Maps a picture style code to its menu caption, copies a chosen picture into the picture folder,
 * formats a file size, and works out draw and preview sizes. Only LinkPictureFile touches the disk
 * or the person: each failure is told through the Prompter and returns a not-ok result. The rest
 * is arithmetic on PixelSize.
 */
#include "model/assets/asset_picture.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "data/private_folder.h"

namespace quillfen {
namespace fs = std::filesystem;

std::string PictureStyleCaption(int style) {
    // Indexed by the PictureStyle code, so the order of these captions must follow the enum.
    static const char* const kCaptions[kPictureStyleCount] = {"&Stretch", "Fit &Width",
                                                              "Fit &Height", "&100%",
                                                              "&50%",     "&25%"};
    return style >= 0 && style < kPictureStyleCount ? kCaptions[style] : "";
}

PictureLinkResult LinkPictureFile(const std::string& chosen, const std::string& picture_folder,
                                  Prompter& prompter) {
    if (chosen.empty()) return {true, {}};
    const fs::path source(chosen);
    const std::string name = source.filename().string();
    std::error_code ec;
    // An empty file name (a path ending in a separator) or a path that is not a regular file is
    // reported as missing.
    if (name.empty() || !fs::is_regular_file(source, ec)) {
        prompter.Inform("Picture file is missing");
        return {};
    }
    const fs::path folder(picture_folder);
    // A file already in the picture folder is linked by name alone. A missing folder makes
    // equivalent fail into ec and return false, so the copy path runs and creates the folder.
    if (fs::equivalent(source.parent_path(), folder, ec)) return {true, name};

    fs::create_directories(folder, ec);
    if (ec) {
        prompter.Inform("The picture folder " + folder.string() + " could not be made.\n" +
                        ec.message());
        return {};
    }
    const fs::path target = folder / name;
    if (fs::exists(target, ec) &&
        !prompter.Confirm(target.string() + " already exists.\nDo you want to replace it?")) {
        return {};
    }
    PrivateFolder work(target.string());
    if (!work.Ok()) {
        prompter.Inform("The picture could not be copied.\n" + work.Error());
        return {};
    }
    // A failed copy skips the rename; either error is reported with the same message.
    fs::copy_file(source, work.WorkFile(), fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(work.WorkFile(), target, ec);
    if (ec) {
        prompter.Inform("The picture could not be copied.\n" + ec.message());
        return {};
    }
    return {true, name};
}

std::string PictureFileSizeText(uint64_t bytes) {
    constexpr uint64_t kKilo = 1024;
    constexpr uint64_t kMega = 1024 * 1024;
    if (bytes < kKilo) return std::to_string(bytes);
    // Sizes truncate: 1,572,864 bytes gives 1MB and 1,536 gives 1KB.
    if (bytes >= kMega) return std::to_string(bytes / kMega) + "MB";
    return std::to_string(bytes / kKilo) + "KB";
}

namespace {

int Scaled(int value, double factor) {
    return static_cast<int>(std::lround(value * factor));
}

}  // namespace

PixelSize PictureDrawSize(PixelSize picture, PixelSize area, int style) {
    // A picture with a zero side gives 0x0, which also keeps the ratios below from dividing by
    // zero.
    if (picture.width <= 0 || picture.height <= 0) return {};
    switch (static_cast<PictureStyle>(style)) {
        case PictureStyle::FitWidth: {
            // For a 400x300 picture in a 405x320 area, 400 * 0.75 = 300 fits, so it is drawn
            // 400x300. In a 405x290 area it does not fit, so it is drawn 385x289.
            const int inset = Scaled(area.width - 5, double(picture.height) / picture.width) <=
                                      area.height
                                  ? 5
                                  : 20;
            const int width = area.width - inset;
            return {width, Scaled(width, double(picture.height) / picture.width)};
        }
        case PictureStyle::FitHeight: {
            const int inset = Scaled(area.height - 5, double(picture.width) / picture.height) <=
                                      area.width
                                  ? 5
                                  : 20;
            const int height = area.height - inset;
            return {Scaled(height, double(picture.width) / picture.height), height};
        }
        case PictureStyle::Full:
            return picture;
        case PictureStyle::Half:
            return {Scaled(picture.width, 0.5), Scaled(picture.height, 0.5)};
        case PictureStyle::Quarter:
            return {Scaled(picture.width, 0.25), Scaled(picture.height, 0.25)};
        case PictureStyle::Stretch:
        default:
            return area;
    }
}

PixelSize PicturePreviewSize(PixelSize picture, PixelSize screen) {
    double width = picture.width;
    double height = picture.height;
    const double max_width = screen.width * 0.75;
    const double max_height = screen.height * 0.75;
    // For a 3000x2000 picture on a 1920x1080 screen, the width test gives 1440x960, then the
    // height test gives 1215x810.
    if (width > max_width && width > 0) {
        height *= max_width / width;
        width = max_width;
    }
    if (height > max_height && height > 0) {
        width *= max_height / height;
        height = max_height;
    }
    return {static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
}

}  // namespace quillfen
