/*
 * Shows a report one scaled page image at a time, laid out for the screen, and prints it or saves
 * it to PDF from the same data. Render builds a ReportDocument and paginates it at 96 dpi for the
 * report's default page layout, reporting each page through KeepGoing. KeepGoing pumps events so a
 * cancel request can arrive mid-job and is seen through cancel_. BusyScope brackets each long job:
 * while busy_ is set, navigation, zoom, print, save and close are disabled and closing is refused.
 * DrawCurrentPage paints the current page into an image sized by the zoom choice and the screen's
 * pixel ratio.
 */
#include "app/reports/report_preview_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/qt_text.h"
#include "app/reports/report_output.h"
#include "reports/render/report_document.h"

namespace quillfen::app {
namespace {

// The screen's pages are laid out as for a display of this many dots per inch.
constexpr int kScreenResolution = 96;
// Used when the zoom box's index is below kPageWidth; the order matches the first six entries
// added to the box.
constexpr double kFixedZooms[] = {2.0, 1.5, 1.0, 0.75, 0.5, 0.25};

// Tool button with a standard style icon; the hint serves as both tooltip and accessible name, and
// the object name lets the button be found by name.
QToolButton* PageButton(QStyle::StandardPixmap icon, const QString& hint, const char* name) {
    auto* button = new QToolButton;
    button->setIcon(QApplication::style()->standardIcon(icon));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setObjectName(name);
    button->setAutoRaise(true);
    return button;
}

QPushButton* BarButton(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// Sets the window busy when constructed and idle when destroyed, so a job that leaves its block
// early still re-enables the controls.
class ReportPreviewWindow::BusyScope {
  public:
    explicit BusyScope(ReportPreviewWindow& window) : window_(window) { window_.SetBusy(true); }
    ~BusyScope() { window_.SetBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    ReportPreviewWindow& window_;
};

ReportPreviewWindow::ReportPreviewWindow(reports::ReportData data, Prompter& prompter,
                                         QPrinter& printer, QString folder, QWidget* parent)
    : QWidget(parent, Qt::Window),
      data_(std::move(data)),
      prompter_(prompter),
      printer_(printer),
      folder_(std::move(folder)) {
    // The window deletes itself when closed, which is why closeEvent refuses while a job is
    // running.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ToQt(kCaption));

    first_ = PageButton(QStyle::SP_MediaSkipBackward, tr("First Page"), "first");
    prior_ = PageButton(QStyle::SP_MediaSeekBackward, tr("Prior Page"), "prior");
    next_ = PageButton(QStyle::SP_MediaSeekForward, tr("Next Page"), "next");
    last_ = PageButton(QStyle::SP_MediaSkipForward, tr("Last Page"), "last");
    page_label_ = new QLabel;
    // Sized for four-digit page counts plus padding, so the bar does not shift as the label text
    // changes.
    page_label_->setMinimumWidth(fontMetrics().horizontalAdvance(tr("Page 0000 of 0000")) + 12);
    page_label_->setAlignment(Qt::AlignCenter);
    zoom_ = new QComboBox;
    zoom_->addItems({tr("200 %"), tr("150 %"), tr("100 %"), tr("75 %"), tr("50 %"), tr("25 %"),
                     tr("Page Width"), tr("Whole Page")});
    zoom_->setCurrentIndex(kPageWidth);
    zoom_->setToolTip(tr("Zoom"));
    print_ = BarButton(tr("Print Report"), "print");
    save_ = BarButton(tr("Save to File"), "save");
    cancel_button_ = BarButton(tr("&Cancel"), "cancel");
    close_ = BarButton(tr("C&lose"), "close");

    auto* bar = new QHBoxLayout;
    for (QToolButton* button : {first_, prior_}) bar->addWidget(button);
    bar->addWidget(page_label_);
    for (QToolButton* button : {next_, last_}) bar->addWidget(button);
    bar->addSpacing(12);
    bar->addWidget(zoom_);
    bar->addStretch(1);
    for (QPushButton* button : {print_, save_, cancel_button_, close_}) bar->addWidget(button);

    loading_ = new QLabel(ToQt(kLoadingText));
    loading_->setAlignment(Qt::AlignCenter);
    QFont big = loading_->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    loading_->setFont(big);
    page_view_ = new QLabel;
    page_view_->setAlignment(Qt::AlignCenter);
    scroll_ = new QScrollArea;
    scroll_->setWidget(page_view_);
    scroll_->setWidgetResizable(true);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    // The stack shows loading_ while Render lays out the pages and scroll_ at all other times.
    pages_ = new QStackedWidget;
    pages_->addWidget(loading_);
    pages_->addWidget(scroll_);
    status_ = new QLabel;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(pages_, 1);
    layout->addWidget(status_);

    connect(first_, &QToolButton::clicked, this, [this] { ShowPage(0); });
    connect(prior_, &QToolButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { ShowPage(PageCount() - 1); });
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this] { DrawCurrentPage(); });
    connect(print_, &QPushButton::clicked, this, &ReportPreviewWindow::PrintReport);
    connect(save_, &QPushButton::clicked, this, &ReportPreviewWindow::SaveToFile);
    connect(cancel_button_, &QPushButton::clicked, this, &ReportPreviewWindow::CancelWork);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);

    // Takes 90% of the parent's size; without a parent the default size is kept.
    if (parent) resize(parent->size() * 0.9);
    UpdateControls();
}

ReportPreviewWindow::~ReportPreviewWindow() = default;

int ReportPreviewWindow::PageCount() const {
    return document_ ? document_->PageCount() : 0;
}

// Starting a job clears any earlier cancel request, so the new job does not stop at once.
void ReportPreviewWindow::SetBusy(bool busy) {
    busy_ = busy;
    if (busy) cancel_ = false;
    UpdateControls();
}

// Cancel is enabled only while busy, and every other control only while idle. With 3 pages and
// page_ 2, next and last are disabled because 2 + 1 < 3 is false.
void ReportPreviewWindow::UpdateControls() {
    const int count = PageCount();
    const bool idle = !busy_;
    first_->setEnabled(idle && page_ > 0);
    prior_->setEnabled(idle && page_ > 0);
    next_->setEnabled(idle && page_ + 1 < count);
    last_->setEnabled(idle && page_ + 1 < count);
    zoom_->setEnabled(idle);
    print_->setEnabled(idle && count > 0);
    save_->setEnabled(idle && count > 0);
    cancel_button_->setEnabled(busy_);
    close_->setEnabled(idle);
    page_label_->setText(count > 0 ? tr("Page %1 of %2").arg(page_ + 1).arg(count) : QString());
}

void ReportPreviewWindow::SetStatus(const QString& text) {
    status_->setText(text);
}

// processEvents lets clicks and keys be handled during long work; the return value tells the job
// whether to continue.
bool ReportPreviewWindow::KeepGoing(const QString& status) {
    SetStatus(status);
    QApplication::processEvents();
    return !cancel_;
}

// Returns true when pagination finished. The busy scope closes before page_ is reset and the page
// is drawn, so the controls end up enabled for the new page count.
bool ReportPreviewWindow::Render() {
    bool done = false;
    {
        BusyScope busy(*this);
        pages_->setCurrentWidget(loading_);
        // Lets the loading text paint before the blocking layout work starts.
        QApplication::processEvents();
        document_ = std::make_unique<reports::ReportDocument>(data_);
        done = document_->Paginate(
            reports::ReportDocument::DefaultPageLayout(data_.layout), kScreenResolution,
            [this](int page) { return KeepGoing(tr("Laying out page %1").arg(page)); });
        // A cancelled layout drops the document, so PageCount becomes 0, the view is cleared and
        // print and save stay disabled.
        if (!done) document_.reset();
    }
    page_ = 0;
    pages_->setCurrentWidget(scroll_);
    const int pages = PageCount();
    // For example, 1 page shows "1 page", 12 pages show "12 pages", and a cancelled layout shows
    // "Cancelled".
    SetStatus(!done       ? tr("Cancelled")
              : pages == 1 ? tr("1 page")
                           : tr("%1 pages").arg(pages));
    DrawCurrentPage();
    UpdateControls();
    return done;
}

// Ignored while busy or when there are no pages. The index is clamped, so PageUp on page 0 asks
// for -1 and stays at 0, and End with 5 pages gives index 4.
void ReportPreviewWindow::ShowPage(int index) {
    const int count = PageCount();
    if (count == 0 || busy_) return;
    page_ = std::clamp(index, 0, count - 1);
    DrawCurrentPage();
    UpdateControls();
    // Each newly shown page starts scrolled to its top.
    scroll_->verticalScrollBar()->setValue(0);
}

// Fit zooms scale the full 96 dpi page into the viewport less 24 pixels each way. An A4 portrait
// page is 794 px wide, so an 842 px viewport gives 818 / 794 ≈ 1.03. Indexes other than kPageWidth
// also take the height ratio and use the smaller of the two; the result is never below 0.1.
double ReportPreviewWindow::Scale() const {
    const int zoom = zoom_->currentIndex();
    if (zoom >= 0 && zoom < kPageWidth) return kFixedZooms[zoom];
    const QPageLayout layout = reports::ReportDocument::DefaultPageLayout(data_.layout);
    const QSize page = layout.fullRectPixels(kScreenResolution).size();
    // An empty page size would divide by zero, so 1.0 is used instead.
    if (page.isEmpty()) return 1.0;
    // Room inside the scroll area, less its frame and a little margin.
    const QSize room = scroll_->viewport()->size() - QSize(24, 24);
    const double width = static_cast<double>(room.width()) / page.width();
    if (zoom == kPageWidth) return std::max(0.1, width);
    const double height = static_cast<double>(room.height()) / page.height();
    return std::max(0.1, std::min(width, height));
}

void ReportPreviewWindow::DrawCurrentPage() {
    if (!document_ || PageCount() == 0) {
        page_view_->clear();
        return;
    }
    const QPageLayout layout = reports::ReportDocument::DefaultPageLayout(data_.layout);
    const QRect full = layout.fullRectPixels(kScreenResolution);
    const QRect paint = layout.paintRectPixels(kScreenResolution);
    const double scale = Scale();
    const qreal ratio = devicePixelRatioF();
    // The image is the page size times zoom times device pixel ratio, so it stays sharp on
    // high-density screens; the pixmap's ratio is set back below so it shows at the zoomed logical
    // size.
    QImage image((QSizeF(full.size()) * scale * ratio).toSize(), QImage::Format_RGB32);
    // The page keeps the laid-out resolution, so its fonts measure as they were laid out.
    const int dots_per_metre = qRound(kScreenResolution / 0.0254);
    // 96 dots per inch is about 3780 dots per metre.
    image.setDotsPerMeterX(dots_per_metre);
    image.setDotsPerMeterY(dots_per_metre);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Scaling comes before translating, so the translation is in page pixels and not image
        // pixels.
        painter.scale(scale * ratio, scale * ratio);
        // Like a printer, the page is drawn from the corner of its printable area.
        painter.translate(paint.topLeft());
        document_->DrawPage(painter, page_);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    page_view_->setPixmap(pixmap);
}

// Does nothing while busy, with no pages, or when the print dialog is cancelled. A stop by the
// progress callback leaves error empty, so the prompter only shows failures that come with a
// reason.
void ReportPreviewWindow::PrintReport() {
    if (busy_ || PageCount() == 0) return;
    if (!ChoosePrinter(printer_, data_, this)) return;
    std::string error;
    bool printed = false;
    {
        BusyScope busy(*this);
        printed = PrintReportOn(data_, printer_, error, [this](int page) {
            return KeepGoing(tr("Printing page %1").arg(page));
        });
    }
    SetStatus(printed ? tr("Printed") : tr("Printing stopped"));
    if (!printed && !error.empty()) prompter_.Inform(error);
}

// An empty path means the save dialog was cancelled. As with printing, only a failure that carries
// a message is shown through the prompter.
void ReportPreviewWindow::SaveToFile() {
    if (busy_ || PageCount() == 0) return;
    const QString path = ChooseReportFile(data_, folder_, this);
    if (path.isEmpty()) return;
    std::string error;
    bool saved = false;
    {
        BusyScope busy(*this);
        saved = reports::WriteReportPdf(data_, ToStd(path), error, [this](int page) {
            return KeepGoing(tr("Saving page %1").arg(page));
        });
    }
    SetStatus(saved ? tr("Saved to %1").arg(path) : tr("Saving stopped"));
    if (!saved && !error.empty()) prompter_.Inform(error);
}

// Ignoring the event keeps the window open, and, because it deletes itself on close, alive while a
// job on the stack still uses it.
void ReportPreviewWindow::closeEvent(QCloseEvent* event) {
    // Work in progress finishes or is cancelled first.
    if (busy_) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Escape cancels a running job and otherwise closes the window. Paging keys go through ShowPage,
// which ignores them while busy; all other keys go on to QWidget.
void ReportPreviewWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            if (busy_) {
                CancelWork();
            } else {
                close();
            }
            return;
        case Qt::Key_PageDown:
            ShowPage(page_ + 1);
            return;
        case Qt::Key_PageUp:
            ShowPage(page_ - 1);
            return;
        case Qt::Key_Home:
            ShowPage(0);
            return;
        case Qt::Key_End:
            ShowPage(PageCount() - 1);
            return;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void ReportPreviewWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the fit zooms depend on the viewport size, so fixed zooms are not redrawn, and nothing
    // is drawn while busy.
    if (!busy_ && zoom_->currentIndex() >= kPageWidth) DrawCurrentPage();
}

}  // namespace quillfen::app
