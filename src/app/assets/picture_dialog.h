#pragma once
// "Picture Information", where a person links or unlinks an asset's picture file and
// chooses how it is drawn, and the borderless preview of a whole picture.

#include <QDialog>
#include <QString>

#include <functional>
#include <string>

class QComboBox;
class QLabel;

namespace quillfen::app {

class PictureDialog : public QDialog {
    Q_OBJECT

  public:
    PictureDialog(const QString& path, int style, QWidget* parent = nullptr);

    QString Path() const { return path_; }
    int Style() const { return style_; }
    // Links a file as "&Link" does once the open dialog has chosen it.
    void Link(const QString& path);
    void Unlink();
    // How "&Link" asks for a file; the standard open dialog unless set (tests).
    void SetChooser(std::function<QString()> chooser) { chooser_ = std::move(chooser); }

    QLabel* SizeLabel() const { return size_; }
    QComboBox* StyleBox() const { return styles_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void LinkClicked();
    void Draw();

    QString path_;
    int style_ = 0;
    bool loading_ = true;
    std::function<QString()> chooser_;
    QLabel* picture_ = nullptr;
    QLabel* size_ = nullptr;
    QLabel* name_ = nullptr;
    QComboBox* styles_ = nullptr;
};

// The chooser over a path and style; true when the person pressed "&OK". The path and
// style are handed back however it closed (an unlinked picture gives an empty path).
bool ChoosePicture(QWidget* parent, std::string& path, int& style);

// The whole picture at its own size, the window at most 75% of the screen's width and
// height; a click or any key closes it.
void ShowPicturePreview(QWidget* parent, const QString& path);

}  // namespace quillfen::app
