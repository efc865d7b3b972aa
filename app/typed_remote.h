#pragma once
// The generator window behind the bus interface Generator2: its settings as
// typed properties, its run, memory, file and script commands as methods, and
// a report of every change of a property, whatever made it (the user, a
// script, a client). A call never waits for a person (Application::outsideCall):
// what the window would show in a message box is the call's error.

#include <QObject>
#include <QTimer>

#include <functional>
#include <string_view>
#include <vector>

#include "forms/observable.h"
#include "remote/typed_generator.h"
#include "window/generator_form.h"

namespace qvx::app {

// The answer to a call that comes before the window's start has loaded the
// settings (whose boxes may be open): the window is half made then.
inline constexpr const char* kStartingMessage =
    "The generator is still starting (a message of its start may be waiting for an answer); try again";

class TypedRemote : public remote::TypedGenerator {
public:
    explicit TypedRemote(window::TfrmGenerator& generator);

    QVariantMap properties() const override;
    QVariant property(const QString& name) const override;
    bool writable(const QString& name) const override;
    void setProperty(const QString& name, const QVariant& value) override;
    void call(const QString& method, const QVariantList& arguments) override;

    // Called with the properties that changed, once per turn of the event loop.
    std::function<void(const QVariantMap& changed)> propertiesChanged;
    // Reports the changes not yet reported at once.
    void reportChanges();

private:
    // The read-only State, SampleRate, SampleFormat, OutputDevice, OutputTarget or Memories.
    QVariant stateProperty(std::string_view name) const;
    void watch(forms::Observable& observable);
    void changeSeen();
    // False after an export that was cancelled.
    bool runMethod(const QString& method, const QVariantList& arguments);
    void runScriptLater(const std::string& path);

    window::TfrmGenerator& generator_;
    QObject context_;  // ends a script run's pending start with this object
    QTimer report_;    // the report of changes seen, at the next turn of the event loop
    std::vector<forms::Subscription> subscriptions_;
    QVariantMap reported_;
};

}  // namespace qvx::app
