// system_checks.h - the places where a boot virus settles: the master boot
// sector of the hard disk, the boot sector of each disk, the bad-cluster
// marks of the FAT, the DOS memory size the BIOS reports and the owner of
// the disk interrupt before DOS loaded.
//
// The first three are the first three steps of a check. A changed sector
// raises the alarm, from which the user can look at the two sectors field
// by field or put the stored copy back (the changed sector is first saved
// to a file), after which a restart is recommended. Step results:
//    n >= 0  step 2: new bad clusters (0 also when the stored list is damaged)
//    0       steps 0, 1: unchanged
//    1       the sector is changed and was left so
//    2       the sector was changed and has been restored
//   -1       not checked (no stored copy, check switched off, damaged copy)
//   -2       a read of the table file or of the sector failed
//   -3       writing the stored copy back failed
//   -4       out of memory
#pragma once
#include <cstddef>
#include <cstdint>

namespace kavix {

struct DiskContext;
struct TableHeader;

inline constexpr int16_t kSectorNotChecked = -1;
inline constexpr int16_t kSectorUnchanged = 0;
inline constexpr int16_t kSectorChanged = 1;
inline constexpr int16_t kSectorRestored = 2;
inline constexpr int16_t kStepReadFailed = -2;
inline constexpr int16_t kStepWriteFailed = -3;
inline constexpr int16_t kStepNoMemory = -4;

// The fields of a DOS boot record that the comparison page shows.
struct BootFields {
    uint8_t jump[3] = {};
    char oem[9] = {};
    uint16_t bytes_per_sector = 0;
    uint16_t reserved_sectors = 0;
    uint16_t fats = 0;
    uint16_t root_entries = 0;
    uint16_t total_sectors = 0;
    uint8_t media = 0;
    uint16_t sectors_per_fat = 0;
    uint16_t sectors_per_track = 0;
    uint16_t heads = 0;
    uint32_t hidden_sectors = 0;
    uint32_t total_sectors_long = 0;
    uint8_t drive_number = 0;
    uint8_t extended_signature = 0;
    uint32_t serial_number = 0;
    char volume_label[12] = {};
    char file_system[9] = {};
};

// The new bad clusters found by step 2, in ascending order; freed when the
// disk is done.
extern uint16_t* new_bad_clusters;
void free_new_bad_clusters();

// The steps, each with the open disk, the old table's header and the open
// table file.
int16_t check_master_boot(DiskContext* disk, const TableHeader* header, int handle);
int16_t check_boot_sector(DiskContext* disk, const TableHeader* header, int handle);
int16_t check_bad_clusters(DiskContext* disk, const TableHeader* header, int handle);
int is_in_cluster_list(const uint16_t* list, uint16_t count, uint16_t cluster);

// The alarm, the restore and the restart.
int16_t show_boot_alarm();
int16_t on_boot_alarm_key(int16_t* chosen, int16_t key, uint8_t first_call);
int16_t confirm_restore();
int16_t on_restore_confirm_key(int16_t* chosen, int16_t key, uint8_t first_call);
// The program's directory and the default name, offered for editing.
char* ask_sector_file_name(const char* default_name, char* buffer, size_t size);
// 0, or -1 when the file could not be created or not all bytes were written.
int16_t save_sector_file(const uint8_t* buffer, uint16_t length, const char* path);
int16_t recommend_reboot(const char* upper, const char* lower);
int16_t on_reboot_key(int16_t* chosen, int16_t key, uint8_t first_call);

// The comparison pages of the stored and the present sector.
void show_boot_sector_changes(const uint8_t* stored, const uint8_t* present);
void unpack_boot_fields(const uint8_t* sector, BootFields* fields);
void show_master_boot_changes(const uint8_t* stored, const uint8_t* present);
char* format_partition_entry(const uint8_t* entry, char* buffer, size_t size);
uint16_t cylinder_of(uint16_t sector_cylinder);

// The start-up checks (check_dos_memory_size and warn_int13_not_bios are
// declared in pending.h).
int16_t on_memory_alarm_key(int16_t* chosen, int16_t key, uint8_t first_call);
int16_t on_int13_warning_key(int16_t* chosen, int16_t key, uint8_t first_call);

}  // namespace kavix
