#include "app/ui/Form3Window.h"

#include "app/ui/MainWindow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quon {

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("Form3");
    setWindowTitle("Form3");
    // Cells get items only when something is written into them, so the
    // 25,600 cells cost little while empty.
    SGgame = new QTableWidget(160, 160, this);
    SGgame->setObjectName("SGgame");
    SGgame->horizontalHeader()->hide();
    SGgame->verticalHeader()->hide();
    SGgame->horizontalHeader()->setMinimumSectionSize(4);
    SGgame->verticalHeader()->setMinimumSectionSize(4);
    SGgame->horizontalHeader()->setDefaultSectionSize(18);
    SGgame->verticalHeader()->setDefaultSectionSize(12);
    SGgame->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    OK = new QPushButton("OK", this);
    OK->setObjectName("OK");
    Button1 = new QPushButton("Cancel", this);
    Button1->setObjectName("Button1");
    connect(OK, &QPushButton::clicked, this, &QWidget::hide);
    connect(Button1, &QPushButton::clicked, this, [] {
        if (Form1 && Form1->DebugRecDigits1)
            Form1->DebugRecDigits1->setChecked(false);
    });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Edit1);
    bottom->addStretch();
    bottom->addWidget(OK);
    bottom->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SGgame);
    layout->addLayout(bottom);
    resize(800, 600);
}

void TForm3::ShowRaster(const std::vector<uint16_t>& cells, int32_t w, int32_t h)
{
    for (int x = 1; x <= 40; ++x)
        for (int y = 1; y <= 50; ++y)
            if (QTableWidgetItem* item = SGgame->item(y, x))
                item->setText(QString());
    int widest = 0;
    for (int x = 1; x <= w && x < SGgame->columnCount(); ++x)
        for (int y = 1; y <= h && y < SGgame->rowCount(); ++y) {
            const size_t at = static_cast<size_t>(x - 1) * static_cast<size_t>(h) + static_cast<size_t>(y - 1);
            const QString text = at < cells.size() ? QString::number(cells[at]) : QString();
            SGgame->setItem(y, x, new QTableWidgetItem(text));
            widest = std::max(widest, SGgame->fontMetrics().horizontalAdvance(text));
        }
    // A count of two or three digits would be cut to nothing in the usual
    // 18 px, just along the stroke: every column takes the widest count (one
    // width for all keeps the figure's shape).
    const int margins = 2 * (SGgame->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, SGgame) + 1);
    SGgame->horizontalHeader()->setDefaultSectionSize(std::max(18, widest + margins + 2));
}

} // namespace quon
