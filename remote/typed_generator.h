#pragma once
// What the interface org.vantrel.Quenvox.Generator2 serves: the typed
// properties and the methods of one generator, implemented above the bus (by
// the program's link to its window). A refusal is thrown as a RemoteError and
// answered as the D-Bus error of that name with its text.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace qvx::remote {

struct RemoteError {
    QString name;  // a D-Bus error name
    QString text;  // the program's own message
};

class TypedGenerator {
public:
    virtual ~TypedGenerator() = default;
    // Every property by name with its value: a QString, bool, double, int or QStringList.
    virtual QVariantMap properties() const = 0;
    // One property's value; an invalid QVariant when there is no such property.
    virtual QVariant property(const QString& name) const = 0;
    virtual bool writable(const QString& name) const = 0;
    // Writes a writable property with a value of its type; throws RemoteError.
    virtual void setProperty(const QString& name, const QVariant& value) = 0;
    // Runs one of the interface's methods with arguments of its signature and
    // returns once it is done; throws RemoteError.
    virtual void call(const QString& method, const QVariantList& arguments) = 0;
};

}  // namespace qvx::remote
