#include "gui/main_window.h"

#include "base/gb18030.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace mtv::gui {

MainWindow::MainWindow(MainWindowModel& model) : model_(model), summary_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("MTV电子相册制作"));
    setFixedSize(729, 636);
    summary_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    summary_->setMargin(12);
    setCentralWidget(summary_);
    refresh();
}

void MainWindow::refresh() {
    const ProjectState& p = model_.project();
    QStringList lines;
    lines << qs("主题背景音乐: " + p.SongPath) << qs("歌词: " + p.LyricPath) << qs(p.SongTimeText)
          << qs(p.PhotoCountText) << qs(p.AdviceText)
          << qs("输出路径: " + p.OutputFolder + p.MtvName);
    summary_->setText(lines.join('\n'));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    model_.close();
    event->accept();
}

}  // namespace mtv::gui
