/*
 * Writes tagged lines to one shared sink, which opens by itself at the first line and, once Reopen
 * has closed it, again at the next.
 */
#include "Transcript.h"

#include <QByteArray>
#include <cstdio>
#include <memory>

namespace korvane::Transcript {

namespace {
struct Sink {
    std::FILE* file = nullptr;
    bool owned = false;
    // Set even when the variable is empty or the file cannot be opened, so that neither is tried
    // again until close() clears it.
    bool opened = false;
    ~Sink() { close(); }
    void close() {
        // Standard output is only borrowed, with owned left false, and stays open.
        if (owned && file) std::fclose(file);
        file = nullptr;
        owned = false;
        opened = false;
    }
    void open() {
        opened = true;
        const QByteArray name = qgetenv("KORVANE_TRANSCRIPT");
        if (name.isEmpty()) return;
        if (name == "-") {
            file = stdout;
            return;
        }
        file = std::fopen(name.constData(), "a");
        owned = file != nullptr;
    }
    void line(const char* tag, const QString& text) {
        if (!opened) open();
        if (!file) return;
        QString oneLine = text;
        // A line break inside the text would start a line without a tag.
        oneLine.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        const QByteArray bytes = oneLine.toUtf8();
        std::fprintf(file, "%s: %s\n", tag, bytes.constData());
        std::fflush(file);
    }
};

Sink& sink() {
    static Sink s;
    return s;
}
}  // namespace

void Say(const QString& text) { sink().line("say", text); }
void Sound(const QString& name) { sink().line("sound", name); }
void Music(const QString& file) { sink().line("music", file); }
void Reopen() { sink().close(); }

}  // namespace korvane::Transcript
