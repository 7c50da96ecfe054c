/*
 * Provides the "Picture Information" dialog, which links an image file to an item and picks a
 * drawing style, plus a modal frameless preview of a whole image. The dialog keeps the path and
 * style as its result state, and every change redraws through Draw. Draw scales the image to the
 * size that PictureDrawSize gives for the label's area. The loading_ flag holds off redraws from
 * resize events and style changes until the constructor has drawn once. ChoosePicture wraps the
 * dialog for callers that hold std::string paths.
 */
#include "app/assets/picture_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "model/assets/asset_picture.h"

namespace quillfen::app {
namespace {

const char* const kNote =
    "Use Link to select a graphic for this item.\r\n\r\nAny graphic you select will be copied "
    "into the graphics folder.\r\n\r\nUnlink removes the graphic link to this item.\r\n\r\n";
const char* const kFilter =
    "All (*.jpg *.jpeg *.bmp *.ico *.png);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
    "Bitmaps (*.bmp);;Icons (*.ico);;PNG Image File (*.png)";

// Style captions without their mnemonics, for the list.
QString PlainStyle(int style) {
    // Mnemonic ampersands are stripped because a combo box entry shows them as literal characters,
    // so "&Stretch" would appear with its ampersand.
    return ToQt(PictureStyleCaption(style)).remove('&');
}

// A borderless window that any click or key closes.
class PreviewWindow : public QDialog {
  public:
    using QDialog::QDialog;

  protected:
    // Accepting ends the preview's exec loop, so any mouse press or key press closes it.
    void mousePressEvent(QMouseEvent*) override { accept(); }
    void keyPressEvent(QKeyEvent*) override { accept(); }
};

}  // namespace

PictureDialog::PictureDialog(const QString& path, int style, QWidget* parent)
    : QDialog(parent), path_(path), style_(style) {
    setWindowTitle(tr("Picture Information"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    picture_ = new QLabel;
    picture_->setFrameShape(QFrame::StyledPanel);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setMinimumSize(260, 200);
    // The filter lets the dialog catch double-clicks on the picture (they act as Link) and resizes
    // (they redraw at the new size).
    picture_->installEventFilter(this);
    left->addWidget(picture_, 1);
    size_ = new QLabel;
    name_ = new QLabel;
    name_->setWordWrap(true);
    left->addWidget(size_);
    left->addWidget(name_);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    // The note's Windows line breaks are turned into "\n" so the label shows single breaks.
    auto* note = new QLabel(QString::fromLatin1(kNote).replace("\r\n", "\n"));
    note->setWordWrap(true);
    right->addWidget(note);
    styles_ = new QComboBox;
    // Each entry stores its style number as item data, and the change handler reads the style back
    // from that data rather than from the row index.
    for (int s = 0; s < kPictureStyleCount; ++s) styles_->addItem(PlainStyle(s), s);
    // A style outside 0..kPictureStyleCount-1 falls back to the first entry. For example, with 4
    // styles a stored style of 7 shows as style 0, and style_ keeps 7 until the user picks another
    // entry.
    styles_->setCurrentIndex(style_ >= 0 && style_ < kPictureStyleCount ? style_ : 0);
    right->addWidget(styles_);
    auto* link = new QPushButton(tr("&Link"));
    auto* unlink = new QPushButton(tr("&Unlink"));
    auto* ok = new QPushButton(tr("&OK"));
    auto* cancel = new QPushButton(tr("C&ancel"));
    ok->setDefault(true);
    for (QPushButton* b : {link, unlink, ok, cancel}) right->addWidget(b);
    right->addStretch();
    layout->addLayout(right);

    connect(styles_, &QComboBox::currentIndexChanged, this, [this](int index) {
        style_ = styles_->itemData(index).toInt();
        if (!loading_) Draw();
    });
    connect(link, &QPushButton::clicked, this, &PictureDialog::LinkClicked);
    connect(unlink, &QPushButton::clicked, this, &PictureDialog::Unlink);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A stored path whose file no longer exists is dropped, so an empty path comes back from
    // Path() unless a new file is linked.
    if (!QFileInfo::exists(path_)) path_.clear();
    Draw();
    // The flag is cleared only after the first Draw, so resize events raised while the dialog is
    // being built do not redraw too early.
    loading_ = false;
}

void PictureDialog::LinkClicked() {
    QString chosen;
    if (chooser_) {
        chosen = chooser_();
    } else {
        chosen = QFileDialog::getOpenFileName(
            this, tr("Link Picture"),
            QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), tr(kFilter));
    }
    // An empty result means the open dialog was cancelled, and the current link is then kept.
    if (!chosen.isEmpty()) Link(chosen);
}

void PictureDialog::Link(const QString& path) {
    path_ = path;
    Draw();
}

void PictureDialog::Unlink() {
    path_.clear();
    // The blocker stops the index change from running the style handler, which would draw a second
    // time; style_ is reset here by hand instead.
    const QSignalBlocker block(styles_);
    styles_->setCurrentIndex(0);
    style_ = 0;
    Draw();
}

void PictureDialog::Draw() {
    // An empty path or a file that cannot load as an image both give a null pixmap and take the
    // branch that clears the picture.
    const QPixmap pixmap = path_.isEmpty() ? QPixmap() : QPixmap(path_);
    if (pixmap.isNull()) {
        picture_->setPixmap(QPixmap());
        size_->clear();
        name_->setText(path_);
        return;
    }
    // The draw size comes from the label's area inside its frame, so the image fits within the
    // border.
    const QSize area = picture_->contentsRect().size();
    const PixelSize size =
        PictureDrawSize({pixmap.width(), pixmap.height()}, {area.width(), area.height()}, style_);
    picture_->setPixmap(
        pixmap.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    size_->setText(ToQt(PictureFileSizeText(static_cast<uint64_t>(QFileInfo(path_).size()))));
    name_->setText(path_);
}

bool PictureDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_ && event->type() == QEvent::MouseButtonDblClick) LinkClicked();
    if (watched == picture_ && event->type() == QEvent::Resize && !loading_) Draw();
    // The event is passed on and is not consumed, so the label still handles it in its normal way.
    return QDialog::eventFilter(watched, event);
}

bool ChoosePicture(QWidget* parent, std::string& path, int& style) {
    PictureDialog dialog(ToQt(path), style, parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // The path and style are copied back even after Cancel, and the return value is what tells the
    // caller whether to use them.
    path = ToStd(dialog.Path());
    style = dialog.Style();
    return ok;
}

void ShowPicturePreview(QWidget* parent, const QString& path) {
    const QPixmap pixmap(path);
    // A file that does not load as an image opens no window.
    if (pixmap.isNull()) return;
    PreviewWindow preview(parent);
    preview.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(&preview);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    auto* image = new QLabel;
    image->setPixmap(pixmap);
    scroll->setWidget(image);
    layout->addWidget(scroll);
    const QScreen* screen = parent ? parent->screen() : nullptr;
    // With no parent or no screen, a 1280x860 area stands in for the available screen size.
    const QSize available = screen ? screen->availableSize() : QSize(1280, 860);
    const PixelSize size = PicturePreviewSize({pixmap.width(), pixmap.height()},
                                              {available.width(), available.height()});
    preview.resize(size.width, size.height);
    // exec blocks until PreviewWindow accepts on a click or a key press.
    preview.exec();
}

}  // namespace quillfen::app
