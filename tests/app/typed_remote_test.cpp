// The typed interface Generator2 of a generator window on a private session
// bus, driven by a client connection of this process as another program would.

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/remote_link.h"
#include "audio/virtual_device.h"
#include "engine/level_units.h"
#include "engine/number_text.h"
#include "forms/clock.h"
#include "forms/edit.h"
#include "forms/scripted_dialogs.h"
#include "forms/track_bar.h"
#include "program/program.h"
#include "remote/bus_names.h"
#include "remote/signal_receiver.h"
#include "tests/audio/audio_test_support.h"
#include "tests/remote/private_bus.h"
#include "tests/storage/temp_dir.h"
#include "tools/settings_form.h"
#include "window/messages.h"
#include "window/typed_properties.h"

namespace qvx::app {
namespace {

using window::PropertyInfo;
using window::PropertyType;

const QString kService = remote::ServiceName(21);
const QString kProperties = QString::fromLatin1(remote::kPropertiesInterface);
const QString kTyped = QString::fromLatin1(remote::kTypedInterface);

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class TypedRemoteTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        audio_test::App();
        bus = new remote::test::PrivateBus;
    }
    static void TearDownTestSuite() { delete bus; }
    void SetUp() override {
        if (!bus->running()) GTEST_SKIP() << "dbus-daemon could not be started";
        program.start();
        audio_test::Pump();  // boxes of the start that wait for their turn
        dialogs.clear();     // the first start's corrections
        link = std::make_unique<RemoteLink>(program.generator(), bus->connect(QStringLiteral("generator")),
                                            kService, log);
        client = std::make_unique<QDBusConnection>(bus->connect(QStringLiteral("client")));
        changes = std::make_unique<remote::SignalReceiver>(
            *client, kService, kProperties, QStringLiteral("PropertiesChanged"),
            [this](const QDBusMessage& s) {
                if (s.arguments().value(0).toString() == kTyped)
                    changed.insert(qdbus_cast<QVariantMap>(s.arguments().value(1)));
            });
        ended =
            std::make_unique<remote::SignalReceiver>(*client, kService, kTyped, QStringLiteral("RunEnded"),
                                                     [this](const QDBusMessage&) { ++runsEnded; });
    }
    void TearDown() override {
        changes.reset();
        ended.reset();
        link.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("generator"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    }

    window::TfrmGenerator& form() { return program.generator(); }

    QDBusMessage call(const QString& interface, const QString& member, const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            kService, QString::fromLatin1(remote::kObjectPath), interface, member);
        message.setArguments(arguments);
        QDBusPendingCall pending = client->asyncCall(message);
        remote::test::PumpUntil([&] { return pending.isFinished(); });
        audio_test::Pump();
        return pending.reply();
    }
    QDBusMessage set(const QString& name, const QVariant& value) {
        return call(kProperties, QStringLiteral("Set"),
                    {kTyped, name, QVariant::fromValue(QDBusVariant(value))});
    }
    QVariant get(const QString& name) {
        const QDBusMessage reply = call(kProperties, QStringLiteral("Get"), {kTyped, name});
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    // The value of `name` in the last PropertiesChanged that held it, once the signals have arrived.
    QVariant reported(const QString& name) {
        QElapsedTimer waited;
        waited.start();
        remote::test::PumpUntil([&] { return changed.contains(name) || waited.elapsed() > 5000; });
        return changed.value(name);
    }

    forms::ScriptedDialogs dialogs;
    forms::ManualClock clock;
    forms::Application application{dialogs, clock};
    storage::test::TempDir folder;
    audio::VirtualWaveBackend backend;
    program::Program program{
        {application, backend, {{"Card A"}, true}, "/opt/quenvox", folder / "Quenvox.reg"}};
    static remote::test::PrivateBus* bus;
    std::ostringstream log;
    std::unique_ptr<RemoteLink> link;
    std::unique_ptr<QDBusConnection> client;
    std::unique_ptr<remote::SignalReceiver> changes, ended;
    QVariantMap changed;
    int runsEnded = 0;
};

remote::test::PrivateBus* TypedRemoteTest::bus = nullptr;

// The D-Bus type of a property.
const char* Signature(PropertyType type) {
    switch (type) {
    case PropertyType::Number: return "d";
    case PropertyType::Switch: return "b";
    case PropertyType::Choice: return "s";
    }
    return "";
}

// A value of the property's type other than the one it holds, inside its range.
QVariant OtherValue(const PropertyInfo& property, const QVariant& now) {
    switch (property.type) {
    case PropertyType::Switch: return !now.toBool();
    case PropertyType::Choice: {
        const auto& choices = property.choices;
        const auto at = std::find(choices.begin(), choices.end(), now.toString().toStdString());
        const std::size_t next = at == choices.end() ? 0 : (at - choices.begin() + 1) % choices.size();
        return QString::fromUtf8(choices[next].data(), static_cast<qsizetype>(choices[next].size()));
    }
    case PropertyType::Number: break;
    }
    if (!property.member) return property.name == "LevelCalibration" ? 1.5 : 20.0;  // or a soft ramp
    const auto& range = property.member->range;
    if (!range) return 20.0;  // the level slider's position
    if (range->maximumIsHalfSampleRate) return 1234.5;
    if (std::isfinite(range->minimum) && std::isfinite(range->maximum))
        return double(range->minimum + range->maximum) / 2;
    return (std::isfinite(range->minimum) ? std::ceil(range->minimum) : 0.0) + 2.5;
}

TEST_F(TypedRemoteTest, EveryPropertyIsWrittenShownReadBackAndReported) {
    for (const PropertyInfo& property : window::SettingProperties()) {
        const QString name = QString::fromStdString(property.name);
        QVariant value = OtherValue(property, get(name));
        if (property.name.starts_with("AmplitudeShown")) {
            // -10 dBFS peak in the level unit (rms by now) of the channel's waveform, as shown
            const engine::LevelUnit unit = form().levelUnit();
            const int waveform = form().channel(property.channel).ui.waveForm.itemIndex();
            value =
                engine::StrToFloat(engine::ShownLevelText(unit, *engine::ShownLevel(unit, -10, waveform, 0)));
        }
        changed.clear();
        const QDBusMessage reply = set(name, value);
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << property.name << ": " << reply.errorMessage().toStdString();
        EXPECT_EQ(get(name), value) << property.name;
        EXPECT_EQ(reported(name), value) << property.name;
        if (!property.member) continue;
        const std::string shown = form().controlTable.read(*property.member, property.channel);
        if (property.type == PropertyType::Number)
            EXPECT_EQ(engine::StrToFloat(shown), value.toDouble()) << property.name;
        else
            EXPECT_EQ(window::ReadProperty(form(), property),
                      window::ParsePropertyValue(property, value.toString().toStdString()))
                << property.name;
    }
}

TEST_F(TypedRemoteTest, ValuesOutsideTheRangeAreCorrectedAsLeavingTheEntryCorrectsThem) {
    const engine::ChannelSettings& c = engine::Settings().channel;
    struct Case {
        const char* name;
        double written;
        const engine::Member* member;
        bool message;  // the window would have said why
    };
    for (const Case& k :
         {Case{"fFinalLeft", 1e6, &c.endFrequency, true}, Case{"AmplitudeRight", -150, &c.level, false},
          Case{"ModDepthLeftEdit", 150, &c.modDepth, false},
          Case{"fInitLeft", 1000.1234567, &c.startFrequency, false},
          Case{"Duration", 0, &engine::Settings().runLength, false}}) {
        const QDBusMessage reply = set(QString::fromLatin1(k.name), k.written);
        const std::string expected =
            engine::ValidateMember(*k.member, engine::FormatGeneral(k.written), form().sampleRate());
        EXPECT_EQ(get(QString::fromLatin1(k.name)).toDouble(), engine::StrToFloat(expected)) << k.name;
        if (k.message) {
            EXPECT_EQ(reply.errorName(), QStringLiteral("org.vantrel.Quenvox.Error.OutOfRange")) << k.name;
            EXPECT_EQ(reply.errorMessage().toStdString(), window::kHalfSampleRateMessage);
        } else {
            EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << k.name;
        }
    }
    EXPECT_TRUE(dialogs.records().empty()) << "no message box for an outside call";
}

// Every number written from outside below, above and finer than its range ends as
// the same text typed into the entry and left ends it, and what the window says
// or asks then is the write's error; a slider stops at the end of its range.
TEST_F(TypedRemoteTest, EveryNumberIsCorrectedAsTheUserTypingItIntoTheEntry) {
    for (const PropertyInfo& property : window::SettingProperties()) {
        // The display settings' entries are no members' (their own tests type into them).
        if (property.type != PropertyType::Number || !property.member) continue;
        const QString name = QString::fromStdString(property.name);
        forms::Control& control = *form().controlTable.row(*property.member, property.channel).control;
        for (double value : {-1e7, 1e7, 12.3456789}) {
            const std::string text = engine::FormatGeneral(value);
            SCOPED_TRACE(property.name + " = " + text);
            const QDBusMessage reply = set(name, value);
            EXPECT_TRUE(dialogs.records().empty()) << "no box for an outside call";
            const double written = get(name).toDouble();
            if (auto* slider = dynamic_cast<forms::TrackBar*>(&control)) {
                EXPECT_EQ(written,
                          std::clamp(std::round(value), double(slider->min()), double(slider->max())));
                EXPECT_EQ(slider->position(), written);
                continue;
            }
            auto& edit = dynamic_cast<forms::Edit&>(control);
            const std::string shown = edit.text();
            EXPECT_EQ(written, engine::StrToFloat(shown));
            dialogs.answerNo();  // to the offer of the output settings, should it come
            edit.setFocus();
            edit.setText(text);
            application.guard([&] { form().setActiveControl(&form().chkSync); });
            EXPECT_EQ(edit.text(), shown) << "typed and left";
            if (dialogs.records().empty())
                EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
            else
                EXPECT_EQ(reply.errorMessage().toStdString(), dialogs.records().back().text);
            dialogs.clear();
        }
    }
}

TEST_F(TypedRemoteTest, WrongTypesNamesAndValuesAreRefusedWithNamedErrors) {
    struct Case {
        const char* property;
        QVariant value;
        const char* error;
    };
    for (const Case& k :
         {Case{"fInitLeft", QStringLiteral("440"), "org.freedesktop.DBus.Error.InvalidArgs"},
          Case{"Loop", 1, "org.freedesktop.DBus.Error.InvalidArgs"},
          Case{"WaveFormLeft", QStringLiteral("cosine"), "org.vantrel.Quenvox.Error.InvalidValue"},
          Case{"fInitLeft", std::nan(""), "org.vantrel.Quenvox.Error.InvalidValue"},
          Case{"State", QStringLiteral("playing"), "org.freedesktop.DBus.Error.PropertyReadOnly"},
          Case{"Volume", 1.0, "org.freedesktop.DBus.Error.UnknownProperty"}}) {
        const QDBusMessage reply = set(QString::fromLatin1(k.property), k.value);
        EXPECT_EQ(reply.errorName().toStdString(), k.error) << k.property;
    }
    EXPECT_EQ(get(QStringLiteral("WaveFormLeft")), QStringLiteral("sine"));
    // A value of another D-Bus type for every property (an integer is no number of type d).
    for (const PropertyInfo& property : window::SettingProperties()) {
        const QString name = QString::fromStdString(property.name);
        const QVariant before = get(name);
        const QVariantList others =
            property.type == PropertyType::Number   ? QVariantList{QStringLiteral("1"), 1}
            : property.type == PropertyType::Switch ? QVariantList{1.0, QStringLiteral("true")}
                                                    : QVariantList{true, 0};
        for (const QVariant& other : others) {
            const QDBusMessage reply = set(name, other);
            EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"))
                << property.name;
            EXPECT_EQ(reply.errorMessage(), name + QStringLiteral(" takes a value of type ") +
                                                QLatin1String(Signature(property.type)));
            EXPECT_EQ(get(name), before) << property.name;
        }
    }
    EXPECT_EQ(
        set(QStringLiteral("WaveFormLeft"), QStringLiteral("x")).errorMessage(),
        QStringLiteral("WaveFormLeft takes one of sine, square, triangle, sawtooth, white, pink, silence, "
                       "pulsepos, pulseneg, not x"));
}

TEST_F(TypedRemoteTest, MethodsRunTheGeneratorAndAnswerFailuresAsErrors) {
    EXPECT_EQ(get(QStringLiteral("State")), QStringLiteral("stopped"));
    EXPECT_EQ(call(kTyped, QStringLiteral("Start")).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(reported(QStringLiteral("State")), QStringLiteral("playing"));
    changed.clear();
    call(kTyped, QStringLiteral("Pause"));
    EXPECT_EQ(reported(QStringLiteral("State")), QStringLiteral("paused"));
    changed.clear();
    call(kTyped, QStringLiteral("Stop"));
    EXPECT_EQ(reported(QStringLiteral("State")), QStringLiteral("stopped"));
    EXPECT_EQ(runsEnded, 0) << "a stop is no end of the run";

    const QDBusMessage unknown = call(kTyped, QStringLiteral("Play"));
    EXPECT_EQ(unknown.errorName(), QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"));
    EXPECT_EQ(unknown.errorMessage(), QStringLiteral("No method Play in interface ") + kTyped);
    EXPECT_EQ(call(kTyped, QStringLiteral("Recall"), {5}).errorName(),
              QStringLiteral("org.vantrel.Quenvox.Error.OutOfRange"));
    EXPECT_EQ(call(kTyped, QStringLiteral("Recall"), {QStringLiteral("1")}).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    EXPECT_EQ(call(kTyped, QStringLiteral("LoadPresetFile"), {QStringLiteral("relative.qvx")}).errorName(),
              QStringLiteral("org.vantrel.Quenvox.Error.InvalidValue"));
    const QDBusMessage missing = call(kTyped, QStringLiteral("LoadPresetFile"),
                                      {QString::fromStdString((folder / "none.qvx").string())});
    EXPECT_EQ(missing.errorName(), QStringLiteral("org.vantrel.Quenvox.Error.Failed"));
    EXPECT_NE(missing.errorMessage().indexOf(QStringLiteral("none.qvx")), -1)
        << missing.errorMessage().toStdString();

    const QString presets = QString::fromStdString((folder / "p.qvx").string());
    EXPECT_EQ(call(kTyped, QStringLiteral("SavePresetFile"), {presets}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(call(kTyped, QStringLiteral("LoadPresetFile"), {presets}).type(), QDBusMessage::ReplyMessage);
    // Memories are the names the buttons show: renamed in place, then back from the file.
    const QString saved = QString::fromStdString(form().memories.Mem2.caption());
    ASSERT_NE(saved, QStringLiteral("Two"));
    changed.clear();
    form().presets.beginRename(2);
    form().memories.Mem2Edit.setText("Two");
    form().presets.endRename(2);
    EXPECT_EQ(reported(QStringLiteral("Memories")).toStringList().value(1), QStringLiteral("Two"));
    changed.clear();
    EXPECT_EQ(call(kTyped, QStringLiteral("LoadPresetFile"), {presets}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(reported(QStringLiteral("Memories")).toStringList().value(1), saved);
    EXPECT_EQ(get(QStringLiteral("Memories")).toStringList().value(1), saved);
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(TypedRemoteTest, ExportWaveReturnsOnceWrittenWithTheBytesOfTheWindowsExport) {
    set(QStringLiteral("Duration"), 0.5);
    set(QStringLiteral("fInitLeft"), 440.0);
    const auto remote = folder / "remote.wav";
    const auto local = folder / "local.wav";
    EXPECT_EQ(call(kTyped, QStringLiteral("ExportWave"), {QString::fromStdString(remote.string())}).type(),
              QDBusMessage::ReplyMessage);
    ASSERT_TRUE(form().exportWaveFile(local.string()));
    EXPECT_GT(FileBytes(remote).size(), 44u);
    EXPECT_EQ(FileBytes(remote), FileBytes(local));
    const QDBusMessage refused =
        call(kTyped, QStringLiteral("ExportWave"), {QStringLiteral("/nonexistent/x.wav")});
    EXPECT_EQ(refused.errorName(), QStringLiteral("org.vantrel.Quenvox.Error.Failed"));
    EXPECT_NE(refused.errorMessage().toStdString().find(window::kWaveWriteErrorMessage), std::string::npos);
    EXPECT_TRUE(dialogs.records().empty());
}

// The inverse filter as the window writes it; without an exact sweep the window's message is the error.
TEST_F(TypedRemoteTest, ExportInverseFilterWritesTheWindowsFileOrAnswersWhyNot) {
    const auto remote = folder / "inverse.wav";
    const QDBusMessage refused =
        call(kTyped, QStringLiteral("ExportInverseFilter"), {QString::fromStdString(remote.string())});
    EXPECT_EQ(refused.errorName(), QStringLiteral("org.vantrel.Quenvox.Error.Failed"));
    EXPECT_EQ(refused.errorMessage().toStdString(), window::kInverseFilterNeedsExactSweep);
    EXPECT_FALSE(std::filesystem::exists(remote));
    set(QStringLiteral("Duration"), 0.5);
    set(QStringLiteral("chkConstantLeft"), false);
    set(QStringLiteral("ExactLeft"), true);
    EXPECT_EQ(
        call(kTyped, QStringLiteral("ExportInverseFilter"), {QString::fromStdString(remote.string())}).type(),
        QDBusMessage::ReplyMessage);
    const auto local = folder / "local.wav";
    ASSERT_TRUE(form().exportInverseFilter(local.string()));
    EXPECT_EQ(FileBytes(remote), FileBytes(local));
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(TypedRemoteTest, ARunThatEndsByItselfSignalsRunEndedAfterTheStoppedState) {
    set(QStringLiteral("Duration"), 0.1);
    call(kTyped, QStringLiteral("Start"));
    backend.PlayAll();
    QElapsedTimer waited;
    waited.start();
    remote::test::PumpUntil([&] {
        backend.PlayAll();
        audio_test::Pump();
        return runsEnded > 0 || waited.elapsed() > 5000;
    });
    EXPECT_EQ(runsEnded, 1);
    EXPECT_EQ(changed.value(QStringLiteral("State")), QStringLiteral("stopped"));
}

TEST_F(TypedRemoteTest, AChangeByTheUserIsReportedToo) {
    form().leftPanel.level.setText("-12");
    EXPECT_EQ(reported(QStringLiteral("AmplitudeLeft")), -12.0);
    form().cboChannels.userSelect(engine::STEREO);
    EXPECT_EQ(reported(QStringLiteral("cboChannels")), QStringLiteral("stereo"));
}

TEST_F(TypedRemoteTest, TheSampleFormatIsReadAndReportedAsTheOutputSettingsChooseIt) {
    EXPECT_EQ(get(QStringLiteral("SampleFormat")), QStringLiteral("s16"));
    program.outputSettings().SampleFormatList.userSelect(static_cast<int>(engine::SampleFormat::F32));
    EXPECT_EQ(reported(QStringLiteral("SampleFormat")), QStringLiteral("f32"));
    EXPECT_EQ(get(QStringLiteral("SampleFormat")), QStringLiteral("f32"));
    EXPECT_EQ(set(QStringLiteral("SampleFormat"), QStringLiteral("s24")).type(), QDBusMessage::ErrorMessage);
}

// A PipeWire sink is read by its shown name and by its node name, which an ALSA
// device and the system default do not have.
TEST_F(TypedRemoteTest, TheOutputDeviceIsReadByItsNameAndBySinkByItsTarget) {
    form().replaceOutputDevices({{"Test Sink", "Card A"}, true, {"qvx-sink"}});
    EXPECT_EQ(get(QStringLiteral("OutputTarget")), QString());
    changed.clear();
    form().WaveDevice.userSelect(1);
    EXPECT_EQ(reported(QStringLiteral("OutputTarget")), QStringLiteral("qvx-sink"));
    EXPECT_EQ(get(QStringLiteral("OutputDevice")), QStringLiteral("Test Sink"));
    changed.clear();
    form().WaveDevice.userSelect(2);
    EXPECT_EQ(reported(QStringLiteral("OutputDevice")), QStringLiteral("Card A"));
    EXPECT_EQ(get(QStringLiteral("OutputTarget")), QString());
    EXPECT_EQ(set(QStringLiteral("OutputTarget"), QStringLiteral("qvx-sink")).type(),
              QDBusMessage::ErrorMessage);
}

// The soft start and stop and the calibration, changed in the output settings window.
TEST_F(TypedRemoteTest, TheOutputSettingsRampAndCalibrationAreReportedAsTheWindowChangesThem) {
    tools::TfrmSettings& settings = program.outputSettings();
    settings.chkSoftStartStop.userClick();
    EXPECT_EQ(reported(QStringLiteral("SoftRamp")), 10.0);
    settings.open();
    settings.CalibrationEdit.setText("0,5");
    settings.CalibrationEdit.onExit(settings.CalibrationEdit);
    EXPECT_EQ(reported(QStringLiteral("LevelCalibration")), 0.5);
    EXPECT_EQ(get(QStringLiteral("LevelCalibration")), 0.5);
}

TEST_F(TypedRemoteTest, IntrospectionDescribesEveryPropertyWithItsType) {
    const QDBusMessage reply =
        call(QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    const QString xml = reply.arguments().value(0).toString();
    const QVariantMap all =
        qdbus_cast<QVariantMap>(call(kProperties, QStringLiteral("GetAll"), {kTyped}).arguments().value(0));
    for (const PropertyInfo& property : window::SettingProperties()) {
        const QString line =
            QStringLiteral("<property name=\"%1\" type=\"%2\" access=\"readwrite\"/>")
                .arg(QString::fromStdString(property.name), QLatin1String(Signature(property.type)));
        EXPECT_NE(xml.indexOf(line), -1) << line.toStdString();
    }
    EXPECT_EQ(xml.count(QStringLiteral("access=\"readwrite\"")),
              qsizetype(window::SettingProperties().size()));
    const std::pair<const char*, const char*> readOnly[] = {{"State", "s"},        {"SampleRate", "i"},
                                                            {"SampleFormat", "s"}, {"OutputDevice", "s"},
                                                            {"OutputTarget", "s"}, {"Memories", "as"}};
    for (const auto& [name, type] : readOnly) {
        const QString line = QStringLiteral("<property name=\"%1\" type=\"%2\" access=\"read\"/>")
                                 .arg(QLatin1String(name), QLatin1String(type));
        EXPECT_NE(xml.indexOf(line), -1) << line.toStdString();
    }
    EXPECT_EQ(all.size(), qsizetype(window::SettingProperties().size() + std::size(readOnly)));
}

}  // namespace
}  // namespace qvx::app
