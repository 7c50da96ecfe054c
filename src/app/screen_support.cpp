/*
 * Small helpers shared by the child-window screens: a refresh passed to every MDI subwindow that
 * can take it, money formatting from the program settings, and uniform buttons and read-only list
 * tables.
 */
#include "app/screen_support.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "common/display_format.h"

namespace quillfen::app {

void RefreshOpenLists(MainWindow& main) {
    for (QMdiSubWindow* window : main.MdiArea()->subWindowList()) {
        QWidget* screen = window->widget();
        // The slot is looked up by signature through the meta-object, so any screen that declares
        // a Refresh() slot gets the call without sharing a base class; other screens are skipped.
        if (screen && screen->metaObject()->indexOfSlot("Refresh()") >= 0) {
            QMetaObject::invokeMethod(screen, "Refresh");
        }
    }
}

QString MoneyText(Money value, const ProgramSettings& settings) {
    return ToQt(FormatMoney(value, MoneyFormatPattern(settings.currency_in_windows)));
}

QString MoneyTextBlankZero(Money value, const ProgramSettings& settings) {
    return ToQt(
        FormatMoney(value, BlankZeroPattern(MoneyFormatPattern(settings.currency_in_windows))));
}

QPushButton* AddButton(QBoxLayout* layout, const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    // Without autoDefault, a button does not become the default just by taking focus, so Enter is
    // left to each screen's own key handling.
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
}

void SetUpListTable(QTableWidget* table, const QStringList& headers) {
    table->setColumnCount(static_cast<int>(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height a little taller than the font: a font height of 13 pixels gives
    // 19-pixel rows.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
}

QTableWidgetItem* ListItem(const QString& text, bool right_aligned) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (right_aligned) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace quillfen::app
