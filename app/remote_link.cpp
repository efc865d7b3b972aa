#include "app/remote_link.h"

#include <QDBusError>

#include "platform/terminal_text.h"

namespace qvx::app {

namespace {

QString Title(const window::TfrmGenerator& generator) { return QString::fromStdString(generator.caption()); }

audio::StartTime StartTimeOf(int64_t atMicroseconds) {
    return audio::StartTime(
        std::chrono::duration_cast<audio::StartTime::duration>(std::chrono::microseconds(atMicroseconds)));
}

// A call from another program never waits for a person: its failure goes back as the reply.
QString Failure(const forms::CallOutcome& outcome) { return QString::fromStdString(outcome.failure); }

}  // namespace

int RemoteLink::otherGenerators() const {
    const QStringList names = peers_.generators();
    return static_cast<int>(names.size()) - (names.contains(service_) ? 1 : 0);
}

RemoteLink::RemoteLink(window::TfrmGenerator& generator, QDBusConnection bus, const QString& service,
                       std::ostream& messages)
    : generator_(generator), bus_(std::move(bus)), service_(service),
      peers_(bus_, [&generator](
                       const std::function<bool()>& finished) { generator.application.waitUntil(finished); }),
      broadcast_(peers_, QString::fromStdString(window::GeneratorCaption()),
                 {service_, generator.application.entry([&generator](int32_t message) {
                      generator.runMessage(message, 0, 0);
                  }),
                  generator.application.entry(
                      [&generator](int64_t at) { generator.startGenerationAt(StartTimeOf(at)); })},
                 // A peer's error text reaches the terminal with its control characters made visible.
                 [&messages](const QString& line) {
                     messages << "qvx: " << platform::EscapeControlCharacters(line.toStdString()) << "\n";
                 }),
      typed_(generator),
      object_({[this, &generator](int32_t message, int32_t wParam, int32_t lParam) {
                   return runOutside([&] { generator.runMessage(message, wParam, lParam); });
               },
               [this, &generator](int64_t at) {
                   return runOutside([&] { generator.startGenerationAt(StartTimeOf(at)); });
               },
               [&generator] { return Title(generator); },
               [&generator] { return generator.AudioOut1.Active(); }, &typed_}) {
    if (!bus_.isConnected()) {
        messages << "qvx: no D-Bus session bus (" << bus_.lastError().message().toStdString()
                 << "); remote control and synchronised generators are off\n";
    } else if (!object_.publish(bus_, service_)) {
        messages << "qvx: cannot take the name " << service_.toStdString()
                 << " on the session bus; remote control and synchronised generators are off\n";
    }
    generator_.attachRunBroadcast(*this);
    typed_.propertiesChanged = [this](const QVariantMap& changed) { object_.emitPropertiesChanged(changed); };
    // The state "stopped" is reported before the run's end.
    generator_.attachRunEnded([this] {
        typed_.reportChanges();
        object_.emitRunEnded();
    });
}

RemoteLink::~RemoteLink() {
    generator_.attachRunEnded({});
    generator_.detachRunBroadcast();
}

void RemoteLink::broadcast(int32_t message) {
    if (message == window::kStartMessage)
        broadcast_.start(message);
    else
        broadcast_.send(message);
}

QString RemoteLink::runOutside(const std::function<void()>& call) {
    if (generator_.loadingSettings) return QString::fromLatin1(kStartingMessage);
    return Failure(generator_.application.outsideCall(call));
}

}  // namespace qvx::app
