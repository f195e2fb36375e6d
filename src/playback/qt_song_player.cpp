/*
 * Plays the song preview through Qt Multimedia and turns its asynchronous loading into a blocking
 * call. render() builds a fresh QMediaPlayer, sets the file and runs a local event loop until the
 * status settles, an error arrives or the timeout fires; play() then starts it. Handlers on each
 * player track the end of the song and later playback errors in ended_, endPosition_ and failure_,
 * which the position and failure getters read. The audio output is created once and handed from
 * player to player.
 */
#include "playback/qt_song_player.h"

#include "base/error.h"
#include "base/gb18030.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

namespace mtv {
namespace {

// How long render() waits for a file to settle; past it the load is refused with the "took too
// long" reason.
constexpr int LoadTimeoutMs = 15000;

// Serves both the load refusal in render() and the mid-play failure text; NoError and any unlisted
// code fall to the generic text.
std::string playerErrorText(QMediaPlayer::Error error) {
    switch (error) {
    case QMediaPlayer::ResourceError:
        return "文件无法读取";
    case QMediaPlayer::FormatError:
        return "不是可以播放的音乐格式";
    case QMediaPlayer::AccessDeniedError:
        return "没有访问权限";
    case QMediaPlayer::NetworkError:
        return "网络错误";
    default:
        return "播放器出错";
    }
}

// InvalidMedia counts as settled so the wait also ends when the file is refused, not only when it
// loads.
bool settled(QMediaPlayer::MediaStatus status) {
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia ||
           status == QMediaPlayer::InvalidMedia;
}

// The backend is chosen before the process's first media object exists.
std::unique_ptr<QMediaPlayer> newPlayer() {
    // A variable that is set but empty also counts as unset and is replaced.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
    return std::make_unique<QMediaPlayer>();
}

}  // namespace

// output_ exists before renewPlayer() attaches it, and it outlives every player, so the volume set
// here carries over to each new one.
QtSongPlayer::QtSongPlayer() : output_(std::make_unique<QAudioOutput>()) {
    // Full volume, as the preview always plays.
    output_->setVolume(1.0);
    renewPlayer();
}

// Every song gets a fresh player: a player that refused a file can still
// report that refusal a moment later, and it would be taken for the next
// song's.
void QtSongPlayer::renewPlayer() {
    // The old player is stopped and detached from the shared output before the reassignment below
    // destroys it.
    if (player_) {
        player_->stop();
        player_->setAudioOutput(nullptr);
    }
    player_ = newPlayer();
    player_->setAudioOutput(output_.get());
    // The player is the context object of both connections, so they end with that player and a
    // late signal from a replaced one never reaches these handlers.
    QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, player_.get(),
                     [this](QMediaPlayer::MediaStatus status) {
                         // Only the first EndOfMedia after play() counts; play() and stop() reset
                         // ended_.
                         if (status != QMediaPlayer::EndOfMedia || ended_) return;
                         // The backend may rewind on its own at the end; the
                         // position stays where the song ended.
                         ended_ = true;
                         // For example, with a duration of 183000 the end position stays 183000
                         // even if the backend rewinds to 0; an unknown duration falls back to the
                         // current position.
                         endPosition_ =
                             player_->duration() > 0 ? player_->duration() : player_->position();
                     });
    QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                     [this](QMediaPlayer::Error error, const QString&) {
                         if (error == QMediaPlayer::NoError) return;
                         // Read through failure(); stop() clears it.
                         failure_ =
                             "音乐" + quotedText(path_) + "的播放中断了：" + playerErrorText(error);
                     });
}

QtSongPlayer::~QtSongPlayer() {
    // Members are destroyed in reverse order, output_ before player_, so the player is detached
    // from the output first.
    player_->stop();
    player_->setAudioOutput(nullptr);
}

bool QtSongPlayer::render(const std::string& path, std::string& error) {
    stop();
    renewPlayer();
    path_ = path;
    QMediaPlayer::Error loadError = QMediaPlayer::NoError;
    // The loop, the timer and loadError are locals; the connections below use the loop or timer as
    // context, so they are gone once render() returns.
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, &loop,
                     [&loop](QMediaPlayer::MediaStatus status) {
                         if (settled(status)) loop.quit();
                     });
    QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, &loop,
                     [&](QMediaPlayer::Error e) {
                         loadError = e;
                         loop.quit();
                     });
    player_->setSource(QUrl::fromLocalFile(qs(path)));
    // setSource may settle or fail before returning; waiting only when it has not keeps the loop
    // from sitting out the whole timeout after its quit already fired.
    if (!settled(player_->mediaStatus()) && loadError == QMediaPlayer::NoError) {
        timeout.start(LoadTimeoutMs);
        loop.exec();
    }
    const QMediaPlayer::MediaStatus status = player_->mediaStatus();
    if (loadError == QMediaPlayer::NoError && settled(status) &&
        status != QMediaPlayer::InvalidMedia) {
        failure_.clear();
        return true;
    }
    // The reason is chosen in order: an error signal, then a refused file as a format error, else
    // the wait ran out while still unsettled.
    const std::string reason = loadError != QMediaPlayer::NoError ? playerErrorText(loadError)
                               : status == QMediaPlayer::InvalidMedia
                                   ? playerErrorText(QMediaPlayer::FormatError)
                                   : std::string("打开文件的时间太长");
    error = "无法播放音乐" + quotedText(path) + "：" + reason;
    // This also clears the failure_ the player's own error handler may have set during the load,
    // so a refused file is reported only through error.
    stop();
    return false;
}

void QtSongPlayer::play() {
    // A replay starts with the end state cleared, so positions are live again.
    ended_ = false;
    endPosition_ = -1;
    player_->play();
}

void QtSongPlayer::stop() {
    player_->stop();
    player_->setSource(QUrl());
    ended_ = false;
    endPosition_ = -1;
    failure_.clear();
}

int64_t QtSongPlayer::positionMs() const {
    // After the end, the frozen end position; otherwise the live one.
    return ended_ ? endPosition_ : int64_t(player_->position());
}

int64_t QtSongPlayer::stopPositionMs() const {
    if (ended_) return endPosition_;
    // -1 when the song has not ended and its duration is not yet known.
    return player_->duration() > 0 ? int64_t(player_->duration()) : -1;
}

}  // namespace mtv
