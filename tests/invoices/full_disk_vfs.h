// SPDX-License-Identifier: Apache-2.0
#pragma once

// A disk that fills up under SQLite: a file system layer put in front of the
// default one (and made the default while it lives) that refuses every write
// with SQLITE_FULL while it is full, as a full file system does. Unlike the
// store's page limit, it also stops a removal (its WAL frames cannot be
// written). Stores opened while it lives go through it.

namespace tolvi::test {

class FullDiskVfs {
public:
    FullDiskVfs();
    ~FullDiskVfs();
    FullDiskVfs(const FullDiskVfs &) = delete;
    FullDiskVfs &operator=(const FullDiskVfs &) = delete;

    void setFull(bool full);
    bool isFull() const;
    // Writes refused since the disk last filled up.
    int refusedWrites() const;
};

} // namespace tolvi::test
