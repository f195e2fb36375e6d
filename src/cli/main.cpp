// mtvmaker: the command-line face of the program.
#include "base/startup.h"
#include "cli/command.h"
#include "cli/parser_texts.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstring>

namespace {

void printOverview() {
    std::puts("用法：mtvmaker COMMAND [OPTIONS]\n\n命令：");
    for (const auto& c : mtv::cli::commands())
        std::printf("  %-12s %s\n", c.name.c_str(), c.summary.c_str());
    std::puts("\n运行“mtvmaker COMMAND --help”查看命令的选项。");
}

}  // namespace

int main(int argc, char** argv) {
    mtv::prepareProcess();
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        printOverview();
        return argc < 2 ? mtv::cli::ExitUsage : mtv::cli::ExitOk;
    }
    // The arguments belong to the commands: Qt sees only the program's name, or
    // it would take options such as --style for itself.
    QStringList all;
    for (int i = 0; i < argc; ++i) all << QString::fromLocal8Bit(argv[i]);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    mtv::prepareFonts();
    mtv::cli::ParserTexts parserTexts;
    QCoreApplication::installTranslator(&parserTexts);
    const QString name = all.value(1);
    for (const auto& c : mtv::cli::commands()) {
        if (name.toStdString() != c.name) continue;
        QStringList args = all.mid(2);
        args.prepend("mtvmaker " + name);
        return c.run(args);
    }
    std::fprintf(stderr, "mtvmaker: 没有命令“%s”\n", qPrintable(name));
    printOverview();
    return mtv::cli::ExitUsage;
}
