#pragma once
// The program's look in one place: the banner at the top of the welcome screen, the
// about box and the loading window, and the window icon.

#include <QColor>
#include <QIcon>
#include <QWidget>

namespace quillfen::app {

inline const QColor kBrandDark(0x1f, 0x4e, 0x5f);
inline const QColor kBrandLight(0x2e, 0x7d, 0x8c);

// A band in the program's colours with its name and the lines under it.
class BrandBanner : public QWidget {
  public:
    BrandBanner(const QStringList& lines, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QStringList lines_;
};

QIcon ProgramIcon();

}  // namespace quillfen::app
