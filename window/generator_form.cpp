#include "window/generator_form.h"

#include "platform/hot_key.h"
#include "window/commands.h"
#include "window/signal_description.h"

namespace qvx::window {

TfrmGenerator::TfrmGenerator(Environment environment)
    : forms::Form("frmGenerator"), application(environment.application), AudioOut1(environment.backend),
      devices(std::move(environment.devices)), programFolder(std::move(environment.programFolder)),
      GroupBox8(*this, nullptr, "GroupBox8"), WaveDevice(*this, &GroupBox8, "WaveDevice"),
      GroupBox2(*this, nullptr, "GroupBox2"), Duration(*this, &GroupBox2, "Duration"),
      Label17(*this, &GroupBox2, "Label17"), Loop(*this, &GroupBox2, "Loop"),
      GroupBox1(*this, nullptr, "GroupBox1"), cboChannels(*this, &GroupBox1, "cboChannels"),
      leftPanel(*this, kLeftChannelNames), rightPanel(*this, kRightChannelNames),
      Label4(*this, &rightPanel.group, "Label4"), PhaseEdit(*this, &rightPanel.group, "PhaseEdit"),
      memories(*this), chkSync(*this, nullptr, "chkSync"), btnOFF(*this, nullptr, "btnOFF"),
      btnPause(*this, nullptr, "btnPause"), btnON(*this, nullptr, "btnON"), LED(*this, nullptr, "LED"),
      lblFS(*this, nullptr, "lblFS"), menu(*this),
      left(*this, leftPanel, {engine::Channel::Left, true, true}),
      right(*this, rightPanel, {engine::Channel::Right, false, false}), presets(*this, memories, menu, btnON),
      waveExport(application, *this) {
    AudioOut1.SetFrameRate(22050);
    AudioOut1.SetStereo(true);
    layOut();
    connectEvents();
    FormCreate();
}

TfrmGenerator::~TfrmGenerator() = default;

std::string TfrmGenerator::signalDescription() const {
    return SignalDescription(
        {Duration.text(), leftPanel, rightPanel, cboChannels.itemIndex() == engine::MONO, PhaseEdit.text()});
}

void TfrmGenerator::layOut() {
    setClientSize(466, 436);
    setHelpContext(1);
    setCaption(GeneratorCaption());
    const auto& settings = engine::Settings();

    // The top row reaches the right channel's edge: the device box gets the room,
    // wide enough for a device name of 31 characters.
    GroupBox8.setBounds({11, 4, 213, 52});
    GroupBox8.setCaption("Output device");
    WaveDevice.setBounds({8, 20, 197, 21});

    GroupBox2.setBounds({228, 4, 115, 52});
    GroupBox2.setCaption("Run length");
    Duration.setBounds({8, 20, 46, 21});
    Duration.setText(std::string(settings.runLength.initial));
    Label17.setBounds({57, 23, 8, 13});
    Label17.setCaption("s");
    Loop.setBounds({68, 22, 44, 17});
    Loop.setCaption("Loop");

    GroupBox1.setBounds({346, 4, 105, 52});
    GroupBox1.setCaption("Channels");
    cboChannels.setBounds({8, 20, 89, 21});
    cboChannels.setItemHeight(15);
    cboChannels.setPictureOffset(1);

    // The phase label stands above PhaseEdit, as the waveform label above its box,
    // so that the waveform box keeps its full width and the entry holds "-120.5".
    Label4.setBounds({150, 17, 60, 13});
    Label4.setCaption("Phase");
    PhaseEdit.setBounds({150, 33, 60, 21});
    PhaseEdit.setText(std::string(settings.phaseOffset.initial));

    chkSync.setBounds({325, 378, 114, 13});
    chkSync.setCaption("Synchronise all");
    btnOFF.setBounds({326, 394, 32, 23});
    btnOFF.setCaption("OFF");
    btnPause.setBounds({360, 394, 43, 23});
    btnPause.setCaption("Pause");
    btnON.setBounds({404, 394, 32, 23});
    btnON.setCaption("ON");
    btnON.setDefault(true);
    for (forms::Button* b : {&btnOFF, &btnPause, &btnON}) DisableUntilBound(*b);
    LED.setBounds({443, 0, 18, 0});  // placed beside btnON by FormCreate
    LED.setKind(forms::ShapeKind::Circle);
    LED.setBrushColor(forms::Color::rgb(128, 0, 0));
    // Wider than designed so that every sampling rate fits.
    lblFS.setBounds({323, 420, 100, 13});

    leftPanel.group.setPopupMenu(&menu.mnuCopyRtoL);
    rightPanel.group.setPopupMenu(&menu.mnuCopyLtoR);
}

}  // namespace qvx::window