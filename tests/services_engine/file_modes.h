#pragma once
// File modes hold for root only without the capabilities that override them. While a FileModesApply is alive,
// the calling thread has those set aside, so mode 000 files and read-only folders refuse it as they refuse a
// player; for any other user nothing changes.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class FileModesApply {
 public:
  FileModesApply() {
    if (geteuid() != 0) {
      applies_ = true;
      return;
    }
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) reduced[cap / 32].effective &= ~(1u << (cap % 32));
    dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
    applies_ = dropped_;
  }
  ~FileModesApply() {
    if (dropped_) syscall(SYS_capset, &header_, saved_);
  }
  FileModesApply(const FileModesApply&) = delete;
  FileModesApply& operator=(const FileModesApply&) = delete;

  // False when running as root and the capabilities could not be set aside.
  bool applies() const { return applies_; }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
  bool applies_ = false;
};
