#include "app/typed_remote.h"

#include <QStringList>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/sample_format.h"
#include "platform/read_file.h"
#include "remote/bus_names.h"
#include "window/messages.h"
#include "window/script_run.h"
#include "window/typed_properties.h"

namespace qvx::app {

namespace {

using window::PropertyType;

remote::RemoteError Failure(const char* kind, const std::string& text) {
    return {QString::fromLatin1(remote::kErrorPrefix) + QLatin1String(kind), QString::fromStdString(text)};
}

QVariant ToVariant(const window::PropertyValue& value) {
    if (const double* number = std::get_if<double>(&value)) return *number;
    if (const bool* on = std::get_if<bool>(&value)) return *on;
    return QString::fromStdString(std::get<std::string>(value));
}

window::PropertyValue FromVariant(const QVariant& value, PropertyType type) {
    switch (type) {
    case PropertyType::Number: return value.toDouble();
    case PropertyType::Switch: return value.toBool();
    case PropertyType::Choice: return value.toString().toStdString();
    }
    return {};
}

// Equal values; an unreadable number (NaN) stays the same as itself.
bool Same(const QVariant& a, const QVariant& b) {
    if (a.metaType() == QMetaType::fromType<double>() && b.metaType() == a.metaType() &&
        std::isnan(a.toDouble()) && std::isnan(b.toDouble()))
        return true;
    return a == b;
}

QStringList Strings(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) list << QString::fromStdString(text);
    return list;
}

// A path from another program: its working folder is not ours, so only an absolute path says which file.
std::string AbsolutePath(const QVariant& argument) {
    const std::string path = argument.toString().toStdString();
    if (!std::filesystem::path(path).is_absolute())
        throw Failure("InvalidValue", "The path must be absolute, not '" + path + "'");
    return path;
}

int MemoryNumber(const QVariant& argument) {
    const int n = argument.toInt();
    if (n < 1 || n > 4)
        throw Failure("OutOfRange", "The memory number must be 1 to 4, not " + std::to_string(n));
    return n;
}

// The caller gets the failure as its error reply; nobody is at the window to answer a box.
constexpr auto kErrorReplyOnly = forms::Application::FailureShown::Never;

constexpr const char* kStateProperties[] = {"State",        "SampleRate",   "SampleFormat",
                                            "OutputDevice", "OutputTarget", "Memories"};

}  // namespace

TypedRemote::TypedRemote(window::TfrmGenerator& generator) : generator_(generator) {
    report_.setSingleShot(true);
    report_.setInterval(0);
    QObject::connect(&report_, &QTimer::timeout, &context_, [this] { reportChanges(); });
    const window::ControlTable& table = generator.controlTable;
    for (const window::PropertyInfo& property : window::SettingProperties()) {
        if (!property.member) continue;  // display settings: the controls below show them
        const window::ControlTable::Row& row = table.row(*property.member, property.channel);
        if (row.control)
            watch(*row.control);
        else
            watch(*row.menuCheck);
    }
    // The memories' names show on their buttons.
    for (forms::Button* button : {&generator.memories.Mem1, &generator.memories.Mem2,
                                  &generator.memories.Memory3, &generator.memories.Memory4})
        watch(*button);
    // The lamp follows start and stop, the pause button's font the pause, the label the rate.
    watch(generator.LED);
    watch(generator.btnPause);
    watch(generator.lblFS);
    watch(generator.WaveDevice);
    if (forms::Observable* format = generator.outputSettings->sampleFormatChoice()) watch(*format);
    for (forms::Observable* entry : generator.outputSettings->rampAndCalibrationEntries()) watch(*entry);
    // The level group follows its unit.
    for (window::ChannelPanel* panel : {&generator.leftPanel, &generator.rightPanel}) {
        watch(panel->levelUnit);
        watch(panel->levelShown);
    }
    reported_ = properties();
}

QVariantMap TypedRemote::properties() const {
    QVariantMap all;
    for (const window::PropertyInfo& property : window::SettingProperties())
        all.insert(QString::fromStdString(property.name),
                   ToVariant(window::ReadProperty(generator_, property)));
    for (const char* name : kStateProperties) all.insert(QLatin1String(name), stateProperty(name));
    return all;
}

QVariant TypedRemote::property(const QString& name) const {
    if (const window::PropertyInfo* setting = window::FindSettingProperty(name.toStdString()))
        return ToVariant(window::ReadProperty(generator_, *setting));
    for (const char* state : kStateProperties)
        if (name == QLatin1String(state)) return stateProperty(state);
    return {};
}

QVariant TypedRemote::stateProperty(std::string_view name) const {
    if (name == "State") return QString::fromStdString(window::RunStateName(generator_));
    if (name == "SampleRate") return generator_.sampleRate();
    if (name == "SampleFormat") {
        const std::string_view format =
            engine::kSampleFormatNames[static_cast<std::size_t>(generator_.outputSettings->sampleFormat())];
        return QString::fromLatin1(format.data(), static_cast<qsizetype>(format.size()));
    }
    if (name == "OutputDevice") return QString::fromStdString(generator_.outputDeviceName());
    if (name == "OutputTarget") return QString::fromStdString(generator_.outputDeviceTarget());
    return Strings(window::MemoryNames(generator_));
}

bool TypedRemote::writable(const QString& name) const {
    return window::FindSettingProperty(name.toStdString()) != nullptr;
}

void TypedRemote::setProperty(const QString& name, const QVariant& value) {
    if (generator_.loadingSettings) throw Failure("Failed", kStartingMessage);
    const window::PropertyInfo& property = *window::FindSettingProperty(name.toStdString());
    std::optional<remote::RemoteError> refused;
    const forms::CallOutcome outcome = generator_.application.outsideCall(
        [&] {
            try {
                window::WriteProperty(generator_, property, FromVariant(value, property.type));
            } catch (const window::PropertyError& error) {
                refused = Failure(error.kind == window::PropertyError::Kind::Busy ? "Busy" : "InvalidValue",
                                  error.what());
            }
        },
        kErrorReplyOnly);
    if (refused) throw *refused;
    reportChanges();
    // The value stands corrected; what the window said about it is the error.
    if (!outcome.ok) throw Failure("OutOfRange", outcome.failure);
}

void TypedRemote::call(const QString& method, const QVariantList& arguments) {
    if (generator_.loadingSettings) throw Failure("Failed", kStartingMessage);
    bool done = true;
    std::optional<remote::RemoteError> refused;
    const forms::CallOutcome outcome = generator_.application.outsideCall(
        [&] {
            try {
                done = runMethod(method, arguments);
            } catch (const remote::RemoteError& error) {
                refused = error;
            }
        },
        kErrorReplyOnly);
    if (refused) throw *refused;
    if (!outcome.ok) throw Failure("Failed", outcome.failure);
    if (!done) throw Failure("Failed", "The export was cancelled; no WAVE file was written");
}

bool TypedRemote::runMethod(const QString& method, const QVariantList& arguments) {
    window::TfrmGenerator& g = generator_;
    const auto notWriting = [&g] {
        if (g.writingWaveFile)
            throw Failure("Busy", "A WAVE file is being written; try again once it is written");
    };
    const QVariant argument = arguments.value(0);
    if (method == QLatin1String("Start")) {
        notWriting();
        g.StartGeneration();
    } else if (method == QLatin1String("Stop")) {
        g.runMessage(window::kStopMessage, 0, 0);
    } else if (method == QLatin1String("Pause")) {
        g.runMessage(window::kPauseMessage, 0, 0);
    } else if (method == QLatin1String("Recall")) {
        const int n = MemoryNumber(argument);
        notWriting();
        g.RecallMemory(n);
    } else if (method == QLatin1String("Store")) {
        g.StoreMemory(MemoryNumber(argument));
    } else if (method == QLatin1String("LoadPresetFile")) {
        g.LoadPresetFile(AbsolutePath(argument));
    } else if (method == QLatin1String("SavePresetFile")) {
        g.SavePresetFile(AbsolutePath(argument));
    } else if (method == QLatin1String("ExportWave")) {
        const std::string path = AbsolutePath(argument);
        notWriting();
        return g.exportWaveFile(path);
    } else if (method == QLatin1String("ExportInverseFilter")) {
        const std::string path = AbsolutePath(argument);
        notWriting();
        g.exportInverseFilter(path);  // a refusal shows its message, which the caller gets as the error
    } else if (method == QLatin1String("RunScript")) {
        const std::string path = AbsolutePath(argument);
        notWriting();
        if (!platform::ReadRegularFile(path, window::kMaxScriptBytes))
            throw Failure("Failed", window::kScriptFileNotFoundText + path + "'.");
        runScriptLater(path);
    }
    return true;
}

void TypedRemote::runScriptLater(const std::string& path) {
    auto run = generator_.application.entry([this, path] {
        generator_.stopOutput();
        generator_.RunScriptFile(path);
    });
    QTimer::singleShot(0, &context_, [run]() mutable { run(); });
}

void TypedRemote::watch(forms::Observable& observable) {
    subscriptions_.push_back(observable.observe([this](forms::Property) { changeSeen(); }));
}

void TypedRemote::changeSeen() {
    if (!report_.isActive()) report_.start();
}

void TypedRemote::reportChanges() {
    report_.stop();
    const QVariantMap now = properties();
    QVariantMap changed;
    for (auto it = now.constBegin(); it != now.constEnd(); ++it)
        if (!Same(reported_.value(it.key()), it.value())) changed.insert(it.key(), it.value());
    reported_ = now;
    if (!changed.isEmpty() && propertiesChanged) propertiesChanged(changed);
}

}  // namespace qvx::app
