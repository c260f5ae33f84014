#pragma once

#include <QtCore/QString>

namespace platform {

class KeyedArchiver;
class KeyedUnarchiver;

// A record that can be written to a keyed archive and read back. A class that adopts it registers
// itself with CodingRegistry (its archived name, a factory and any old names), and then:
//   encodeWithCoder writes its fields by key;
//   initWithCoder reads them into a freshly made instance. A missing key or a value of another
//   kind reads as nil/0/NO, so a record reads archives of older versions of itself; returning
//   false (or calling coder.failWithError) rejects the whole archive.
class Coding {
public:
    virtual ~Coding();
    virtual void encodeWithCoder(KeyedArchiver& coder) const = 0;
    virtual bool initWithCoder(KeyedUnarchiver& coder) = 0;
    // The name written to the archive: by default the name the class registered under. A class
    // may answer another registered name to be read back as that class.
    virtual QString codingClassName() const;
};

} // namespace platform
