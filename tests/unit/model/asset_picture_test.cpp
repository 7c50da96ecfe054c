// An asset's picture: linking copies a file into the picture folder (asking before
// replacing one there), the file size text and the sizes a picture is drawn at.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "model/assets/asset_picture.h"
#include "support/company_fixture.h"
#include "support/recording_prompter.h"

namespace quillfen {
namespace {

namespace fs = std::filesystem;
using Answer = Prompter::Answer;
using Kind = test::RecordingPrompter::Kind;

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
size_t EntriesIn(const fs::path& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
    return n;
}

TEST(AssetPicture, LinkingCopiesIntoThePictureFolderAndAsksBeforeReplacing) {
    test::TempFolder temp;
    const fs::path pictures = fs::path(temp.Path()) / "Pictures";
    const fs::path camera = fs::path(temp.Path()) / "camera" / "van.jpg";
    Write(camera, "new van");
    test::RecordingPrompter prompter;

    // The folder is made; the file keeps its name.
    PictureLinkResult linked = LinkPictureFile(camera.string(), pictures.string(), prompter);
    EXPECT_TRUE(linked.ok);
    EXPECT_EQ(linked.file_name, "van.jpg");
    EXPECT_EQ(Read(pictures / "van.jpg"), "new van");
    EXPECT_TRUE(prompter.messages.empty());

    // A file already in the folder is taken as it is.
    linked = LinkPictureFile((pictures / "van.jpg").string(), pictures.string(), prompter);
    EXPECT_TRUE(linked.ok);
    EXPECT_EQ(linked.file_name, "van.jpg");
    EXPECT_TRUE(prompter.messages.empty());

    // Another van.jpg: No keeps the one there and abandons the link; Yes replaces it.
    Write(camera, "newer van");
    const std::string question =
        (pictures / "van.jpg").string() + " already exists.\nDo you want to replace it?";
    prompter.Script({Answer::No, Answer::Yes});
    linked = LinkPictureFile(camera.string(), pictures.string(), prompter);
    EXPECT_FALSE(linked.ok);
    EXPECT_EQ(Read(pictures / "van.jpg"), "new van");
    linked = LinkPictureFile(camera.string(), pictures.string(), prompter);
    EXPECT_TRUE(linked.ok);
    EXPECT_EQ(Read(pictures / "van.jpg"), "newer van");
    EXPECT_EQ(prompter.Texts(Kind::Confirm), (std::vector<std::string>{question, question}));
    // Nothing of the copying is left behind.
    EXPECT_EQ(EntriesIn(pictures), 1u);

    // No file unlinks; a file that is gone is told and links nothing.
    linked = LinkPictureFile("", pictures.string(), prompter);
    EXPECT_TRUE(linked.ok);
    EXPECT_EQ(linked.file_name, "");
    linked = LinkPictureFile((fs::path(temp.Path()) / "gone.jpg").string(), pictures.string(),
                             prompter);
    EXPECT_FALSE(linked.ok);
    EXPECT_EQ(prompter.Texts(Kind::Inform).back(), "Picture file is missing");
}

TEST(AssetPicture, FileSizeText) {
    const std::vector<std::pair<uint64_t, std::string>> cases = {
        {0, "0"},           {1023, "1023"},       {1024, "1KB"},
        {1'048'575, "1023KB"}, {1'048'576, "1MB"}, {5'500'000, "5MB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(PictureFileSizeText(bytes), text) << bytes;
}

TEST(AssetPicture, DrawAndPreviewSizes) {
    const PixelSize wide{400, 200};
    const PixelSize area{200, 150};
    EXPECT_EQ(PictureDrawSize(wide, area, 0), area);
    // 195 wide is 98 high, which fits the area: 5 pixels in.
    EXPECT_EQ(PictureDrawSize(wide, area, 1), (PixelSize{195, 98}));
    // 145 high would be 290 wide, wider than the area: 20 pixels in.
    EXPECT_EQ(PictureDrawSize(wide, area, 2), (PixelSize{260, 130}));
    EXPECT_EQ(PictureDrawSize(wide, area, 3), wide);
    EXPECT_EQ(PictureDrawSize(wide, area, 4), (PixelSize{200, 100}));
    EXPECT_EQ(PictureDrawSize(wide, area, 5), (PixelSize{100, 50}));
    EXPECT_EQ(PictureDrawSize({}, area, 0), PixelSize{});

    const PixelSize screen{1000, 800};
    EXPECT_EQ(PicturePreviewSize({300, 200}, screen), (PixelSize{300, 200}));
    // Width first: 2000 x 1000 to 750 x 375.
    EXPECT_EQ(PicturePreviewSize({2000, 1000}, screen), (PixelSize{750, 375}));
    // Then height: 1000 x 2000 to 750 x 1500, then 300 x 600.
    EXPECT_EQ(PicturePreviewSize({1000, 2000}, screen), (PixelSize{300, 600}));

    EXPECT_EQ(PictureStyleCaption(1), "Fit &Width");
    EXPECT_EQ(PictureStyleCaption(6), "");
}

}  // namespace
}  // namespace quillfen
