// platform/disk/ - disk images and the FAT12/16 volumes on them as DOS
// drives, the BIOS and DOS sector services (INT 13h, 25h, 26h) and the
// resident real-mode routines in front of interrupt vectors with their code
// runner. Programs include disk.h; its other headers are the platform's own
// (disk_test_fixture.h boots a machine on images made for a test).
//
// disk.h - disk images, FAT volumes and the sector services.
//
// DOSPC_FDD0/1 (A:, B:) and DOSPC_HDD0/1 (BIOS units 80h, 81h) name raw
// image files. reset_disks() opens them, assigns DOS letters as DOS does,
// mounts the FAT volumes as drives, sets the number of hard disks in the BIOS
// data area and installs INT 13h, 25h, 26h and 2Fh/13h.
//
// Images. A floppy image is a "superfloppy" (a FAT12 boot sector in sector 0).
// A hard disk image carries a master boot record whose partition table holds
// primary partitions and an extended partition (type 5) with a chain of
// logical drives; FAT partitions are those of types 1, 4 and 6. A hard disk
// image without a partition table whose sector 0 is a FAT boot sector is one
// whole-disk volume. An image the process may not write is write-protected.
// Geometry: floppies from their boot sector (else their standard size); hard
// disks from the boot sector of their first volume (else the partition
// table's end addresses, else 16 heads x 63 sectors).
//
// Drive letters, as DOS gives them: A: and B: the floppies; then the first
// FAT primary partition of 80h, then that of 81h; then the logical drives of
// 80h, then those of 81h. An image drive replaces a host folder mounted at
// that letter (C: is the host's current folder only while no hard disk image
// claims it). A configured floppy whose image cannot be opened is a drive with
// no disk in it ("not ready"); a volume whose boot sector is impossible is
// "unknown media" for the file services while its sectors stay readable
// through INT 25h.
//
// BIOS INT 13h (native service at kBiosDiskEntry, in the ROM segment):
//   00h reset, 01h status of the last operation, 02h read, 03h write
//   (AL count, CH cylinder bits 0-7, CL sector 1..63 + cylinder bits 8-9 in
//   bits 6-7, DH head, DL unit 0/1/80h/81h, ES:BX buffer; AL = sectors done),
//   08h parameters (CH/CL last cylinder and sector, DH last head, DL number
//   of drives; BL drive type for floppies). CF and AH = status on error:
//   01h bad command, 03h write-protected, 04h sector not found, 80h no drive
//   or no disk. The status is kept at 0040:0041 (floppies) and 0040:0074
//   (hard disks); 0040:0075 holds the number of hard disks.
//
// DOS INT 25h/26h (absolute read/write of logical sectors of a drive): AL
// drive (0 = A:), small form CX count, DX first sector, DS:BX buffer; large
// form CX = FFFFh, DS:BX -> packet {dword first sector, word count, dword far
// buffer}. The small form on a volume of more than 65535 sectors fails with
// AX = 0207h. Errors: CF and AX = 8002h (no image behind the drive), 0300h
// (write-protected), 0408h (sector not found), 200Bh/200Ah (read/write
// fault). Unlike the original, the flags are not left on the stack: a caller
// reads CF from the returned registers. These calls do not go through INT 24h.
//
// INT 2Fh AH=13h: DS:DX and ES:BX return the disk handler that DOS saved at
// boot (the INT 13h vector after the boot-time resident hooks, before any
// other); DS:DX/ES:BX given replace it (calling twice, the second time with
// the values the first returned, leaves everything as it was).
//
// The file services on an image drive go through a FAT12/16 driver of ours
// (platform/disk/fat.h): 8.3 names, both FAT copies written alike, long-name
// entries never shown nor created (and removed with the file they belong
// to), every write straight to the image. Device errors come back as DOS
// codes 13h..1Fh so that the DOS layer raises INT 24h; a damaged FAT (a
// chain that loops, a cluster outside the disk) is error 0Dh (invalid data).
//
// DOS reads and writes sectors the way a DOS disk driver does: through the
// INT 13h vector. With no resident routine in front of it that is the ROM
// entry itself; with one, every sector DOS reads or writes goes through the
// resident chain (run by the code runner below), so a resident routine can
// change what DOS sees while the ROM entry still reads the image.
//
// Resident routines (DOSPC_RESIDENT, or the calls below). A list of items
// separated by commas, installed in this order, each in front of whatever the
// vector holds then:
//   NN:pass         a resident routine on INT NN (hex) that jumps on to the
//                   vector it replaced (JMP FAR CS:[old])
//   NN:call         one that calls the old vector as an interrupt and returns
//                   its flags (PUSHF, CALL FAR CS:[old], RETF 2)
//   13:stealth-boot a boot-time routine (installed before DOS, so INT 2Fh/13h
//                   reports it) that hides the boot sectors of a hard disk: a
//                   read (AH=02h) starting at cylinder 0, head 0 or 1, sector 1
//                   of unit 80h or above is served from cylinder 0, head 0,
//                   sector 2 + head, where such a program keeps the originals.
//                   Every other call goes on to the old vector by IRET, after
//                   clearing the trap flag with POPF: tricks that only a
//                   tracer that follows POPF and IRET gets through.
//   mem:N           the DOS memory size (0040:0013) becomes N KB (1..640)
// Boot-time routines live at the top of memory above N KB when mem: leaves
// room there (256 bytes each: mem:639,13:stealth-boot puts it at 9FC0:0000),
// others in the resident area from 0C00:0000 on, 256 bytes each, in list
// order; each is real-mode code in emulated memory below C000h.
//
// Memory the disk layer uses: INT 25h, 26h and 2Fh at 0600:0000, 0010, 0020;
// the DOS disk driver's sector buffer at 0800:0000..1FFF and its stack at
// 0800:2000..27FF (INT 13h calls through resident code); the runner's stub at
// 1000:0000..0002.
//   Example: DOSPC_RESIDENT=mem:639,13:stealth-boot,13:pass,21:pass,25:pass
//
// The code runner executes such code one instruction at a time (an 8086
// subset: MOV, LEA, XCHG, the ALU group, INC/DEC, shifts, TEST, PUSH/POP,
// PUSHF/POPF, Jcc/JMP/CALL/RET/RETF n/IRET near and far and through memory,
// LOOP, JCXZ, INT n, string moves with REP, flag instructions, NOP, segment
// prefixes). Reaching an address where a native service is registered (the
// ROM entry, DOS, a program's handler) runs that service as an interrupt
// handler: it returns as by IRET, its arithmetic flags kept. An unknown
// instruction or a run of more than 10 million steps ends the run with a
// message on stderr: the call returns as by IRET with CF set.
//
// Single-stepping. pc::interrupt(n, r) with the trap flag set in r.flags runs
// "INT n" as a CPU would with TF already set: the program's INT 1 handler is
// called before the INT n instruction (CS:IP on the CD n bytes at
// kTraceStub) and then after every instruction executed with TF set, the
// interrupted CS:IP and flags in its Regs (cs, ip, flags) and the
// interrupted stack in ss:sp, as the words a CPU pushes. The handler may
// change cs, ip, flags, sp and memory; the run goes on from what it leaves.
// So a tracer can look at the next instruction (peekb at cs:ip), set TF in
// the word that POPF will load (ss:sp) or in the flags of an IRET frame
// (ss:sp+4), or enter vector n itself for an INT n (push flags, cs, ip + 2,
// take sp - 6, set cs:ip to the vector) with TF kept on. The run ends when
// INT n returns to the stub; r then holds the registers and flags there.
// A trap that reaches a native service address is reported before the
// service runs, so a tracer sees the ROM entry CS:IP.
//
// Restart. A far jump or call to FFFF:0000 (through the code runner, or
// restart() below) writes every image, tells on stderr that the machine
// restarts (warm start when 0040:0072 holds 1234h) and ends the process with
// exit code 0 at once, without the program's exit handlers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/memory.h"

namespace pc::disk {

inline constexpr far_ptr kBiosDiskEntry{0xF000, 0x1300};  // INT 13h in the ROM
inline constexpr far_ptr kRestartEntry{0xFFFF, 0x0000};
// Where the single-step run of pc::interrupt(n, r) with TF executes "INT n".
inline constexpr far_ptr kTraceStub{0x1000, 0x0000};

void reset_disks();
// Every write goes to its image file at once, so nothing is pending here;
// kept so that shutdown and restart say where the images are settled.
void flush_disks();

// Ends the process as a restart of the machine (see above).
[[noreturn]] void restart();

// --- resident routines -----------------------------------------------------------
// Installs the items of a DOSPC_RESIDENT list; returns "" or what is wrong
// with the list (a malformed list installs nothing; past 64 routines the
// rest are left out).
std::string install_residents(const std::string& list);

// Installs real-mode code in front of vector n: the code is copied to seg:0,
// the vector it replaces is stored as a far pointer (offset, segment) at
// seg:old_at, and the vector points at seg:entry. Returns the new vector.
far_ptr install_resident_code(uint8_t n, uint16_t seg, const std::vector<uint8_t>& code, uint16_t old_at,
                              uint16_t entry = 0);

// The code of the routines above (for tests and for install_resident_code):
// each expects the old vector at the offset it reports in *old_at.
std::vector<uint8_t> pass_hook_code(uint16_t* old_at);
std::vector<uint8_t> call_hook_code(uint16_t* old_at);
std::vector<uint8_t> stealth_boot_code(uint16_t* old_at);

// The disk handler that INT 2Fh/13h reports (see above).
far_ptr dos_saved_int13();

}  // namespace pc::disk
