#pragma once
// Qt's command-line parser writes its own texts (the help's headings, the
// messages for an unknown option or a missing value) in English; this
// translator gives them in Chinese like the rest of the tool.
#include <QTranslator>

namespace mtv::cli {

class ParserTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }
};

}  // namespace mtv::cli
