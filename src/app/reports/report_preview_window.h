#pragma once
// The preview of a filled report (caption "Report"): its pages laid out for the screen,
// page by page at a chosen zoom, with printing and saving as a PDF file. While the
// pages are laid out, printed or saved the window is busy: "&Cancel" stops the work,
// "C&lose" is disabled and the window refuses to close.

#include <QWidget>

#include <memory>

#include "common/prompter.h"
#include "reports/report_data.h"

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace quillfen::reports {
class ReportDocument;
}

namespace quillfen::app {

class ReportPreviewWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Report";
    static constexpr const char* kLoadingText = "Loading Report, Please Wait...";
    // The entries of the zoom list; page width is the one it starts on.
    enum Zoom { k200, k150, k100, k75, k50, k25, kPageWidth, kWholePage };

    // `printer` (the main window's, kept between jobs) and `folder` (where "Save to File"
    // starts) outlive the window.
    ReportPreviewWindow(reports::ReportData data, Prompter& prompter, QPrinter& printer,
                        QString folder, QWidget* parent = nullptr);
    ~ReportPreviewWindow() override;

    // Lays the pages out for the screen, showing the loading panel meanwhile; false when
    // cancelled.
    bool Render();

    const reports::ReportData& Data() const { return data_; }
    bool IsBusy() const { return busy_; }
    int PageCount() const;
    int CurrentPage() const { return page_; }  // 0-based
    void ShowPage(int index);
    // The scale the page is drawn at now (1 = 100 %).
    double Scale() const;

    void PrintReport();
    void SaveToFile();
    // Stops the work in progress at its next page.
    void CancelWork() { cancel_ = true; }

    QToolButton* FirstButton() const { return first_; }
    QToolButton* PriorButton() const { return prior_; }
    QToolButton* NextButton() const { return next_; }
    QToolButton* LastButton() const { return last_; }
    QLabel* PageLabel() const { return page_label_; }
    QLabel* StatusLabel() const { return status_; }
    QComboBox* ZoomBox() const { return zoom_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* SaveButton() const { return save_; }
    QPushButton* CancelButton() const { return cancel_button_; }
    QPushButton* CloseButton() const { return close_; }
    QLabel* PageView() const { return page_view_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Busy from construction to destruction of the guard; the buttons follow.
    class BusyScope;
    void SetBusy(bool busy);
    void UpdateControls();
    void DrawCurrentPage();
    void SetStatus(const QString& text);
    // Called for every page of long work: lets the window answer and says whether to go on.
    bool KeepGoing(const QString& status);

    reports::ReportData data_;
    Prompter& prompter_;
    QPrinter& printer_;
    QString folder_;
    std::unique_ptr<reports::ReportDocument> document_;
    int page_ = 0;
    bool busy_ = false;
    bool cancel_ = false;

    QToolButton* first_ = nullptr;
    QToolButton* prior_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* last_ = nullptr;
    QLabel* page_label_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_button_ = nullptr;
    QPushButton* close_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QLabel* loading_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* page_view_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace quillfen::app
