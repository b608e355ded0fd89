#pragma once
// ReadOnlyFolder: makes an existing folder one this process cannot create files in, for as long as it
// lives: by its mode for an ordinary user, by the immutable flag for root (whom modes do not stop).
// Writable() tells whether that worked; a test skips when the machine allows neither.
#include <string>

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    // Whether files can still be created in the folder (the protection did not take).
    bool Writable() const;

private:
    std::string folder_;
    bool immutable_ = false;
};
